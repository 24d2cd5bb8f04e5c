#pragma once
// What the rewarded ads pay out to, declared here so that the ads controller needs no header of
// the level run or the menus: the level controller revives the run, the main menu refreshes its
// coins label. The ads controller finds them among the components of the live scenes.
namespace tf {

class RewardedRepairTarget {
public:
  virtual ~RewardedRepairTarget() = default;
  /// The repair ad paid out: revive the lost run for free.
  virtual void Repairadscompleted() = 0;
};

class CoinsLabelOwner {
public:
  virtual ~CoinsLabelOwner() = default;
  /// The coins changed outside the screen's own operations: show them again.
  virtual void updategemtext() = 0;
};

} // namespace tf
