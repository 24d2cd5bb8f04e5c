#pragma once
// The autoplay bot (`--bot`): plays a level through the pointer input, as a finger would. It
// presses on the tank, then moves the pointer so that the tank goes where BotPlanner says (away
// from enemy bullets and rams, under targets). When the tank has died and the repair offer
// stands, it taps the repair button if the coins cover it (with `repairWithCoins`), and otherwise
// the repair-by-ad button (with `repairWithAd`), once per loss and at most `adRepairsPerRun` times
// a run. Every `attackEvery` frames it may
// let go of the tank to tap a special-attack button (BotArsenal chooses which), and grabs the tank
// again right after.
#include <optional>

#include "levels/bot_arsenal.h"
#include "levels/bot_planner.h"
#include "runtime/core/component.h"
#include "runtime/math/vec.h"

namespace tf {

class Player;

class BotDriver final : public Component {
  TF_COMPONENT(BotDriver)
public:
  template <class F> static void Fields(F& f) {
    f.Field("thinkEvery", &BotDriver::thinkEvery).Range(1, 1000);
    f.Field("repairWithCoins", &BotDriver::repairWithCoins);
    f.Field("repairWithAd", &BotDriver::repairWithAd);
    f.Field("adRepairsPerRun", &BotDriver::adRepairsPerRun).Range(-1, 1000);
    f.Field("attackEvery", &BotDriver::attackEvery).Range(1, 100'000);
  }

  /// Frames between two decisions; 1 or less decides every frame.
  int thinkEvery = 2;
  /// Tap the repair button when the tank has died and the coins cover a repair.
  bool repairWithCoins = true;
  /// Tap the repair-by-ad button when the coins do not cover a repair.
  bool repairWithAd = true;
  /// Repair ads asked for in one run at most; negative: no limit.
  int adRepairsPerRun = -1;
  /// Frames between two looks at the attack buttons (at most one tap each time); 0: never.
  int attackEvery = 45;
  BotPlanner planner;
  BotArsenal arsenal;

  /// World point to window pixel (the main camera's mapping, or the default 540 x 1080 picture).
  static Vec2 WorldToWindow(Vec3 world);
  /// What the bot sees of the level now.
  static BotView Look(const Player& tank);

  void Update() override;

private:
  void Press(Vec2 world);
  void MoveTo(Vec2 world);
  void Release();
  /// Taps the interactable button of the repair panel bound to `method`; false when there is none.
  bool TapRepair(const char* method);
  /// Taps the button of the attack the arsenal picks now, if any.
  bool TapAttack(const Player& tank);
  /// Presses the pointer on a UI rectangle and lets go two frames later.
  void TapAt(class UiRect& rect);

  bool pressed_ = false;
  Vec2 grabOffset_;     // tank minus pointer at the press, world units
  long frame_ = 0;
  long pressFrame_ = 0;
  int repairTapFrames_ = 0;  // frames the pointer is down on a button (repair or attack)
  bool adAsked_ = false;     // the repair ad was asked for during this loss
  int adRepairs_ = 0;        // repair ads asked for in this run
};

} // namespace tf
