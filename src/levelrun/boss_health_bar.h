#pragma once
// `BossHealthBar`: the boss's health across the top of the screen during a boss stage, one segment
// per boss body (the twins show two), each emptying with its body's health. The bar is built in
// code under the stage's HUD when the stage starts and hides once every body is gone (the castle
// phase). It only reads the bosses' health: it changes nothing in the run.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Boss;
class Transform;
class UiRect;

class BossHealthBar final : public Component {
  TF_COMPONENT(BossHealthBar)
public:
  /// Builds the bar under `hud` (a UI object) for `bosses`, in the order given (left to right).
  static BossHealthBar* Create(Transform& hud, std::vector<Ref<Boss>> bosses);

  /// Segment `i`'s fill, 0 (empty) to 1 (full), as last shown.
  float Fraction(size_t segment) const { return segment < fractions_.size() ? fractions_[segment] : 0.0f; }
  size_t segments() const { return fills_.size(); }

  void Update() override;

private:
  std::vector<Ref<Boss>> bosses_;
  std::vector<Ref<UiRect>> fills_;
  std::vector<float> fractions_;
};

} // namespace tf
