#pragma once
// `LegStepper`: the foot target of a walking boss's leg. The foot stays planted where it last
// stepped while the body moves on; once its rest point (`home`, a point carried by the body) is
// more than `stepDistance` away, it steps there in `stepTime` seconds, a little beyond the rest
// point in the direction of travel. It waits while any leg of `waitFor` is stepping, so that legs
// step in turns (a gait). The leg's `GlobalIK` reaches for this object after it has moved.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class LegStepper : public Component {
  TF_COMPONENT(LegStepper)
public:
  template <class F> static void Fields(F& f) {
    f.Field("home", &LegStepper::home);
    f.Field("stepDistance", &LegStepper::stepDistance).Range(0, 100);
    f.Field("stepTime", &LegStepper::stepTime).Range(0.01, 60);
    f.Field("overshoot", &LegStepper::overshoot).Range(0, 10);
    f.Field("waitFor", &LegStepper::waitFor);
  }

  Ref<Transform> home;            // the foot's rest point, carried by the body
  float stepDistance = 1;         // units the rest point may drift before the foot steps
  float stepTime = 0.18f;         // seconds of a step
  float overshoot = 0.4f;         // share of stepDistance a step lands beyond the rest point
  std::vector<Ref<LegStepper>> waitFor;  // legs that must not be stepping when this one steps

  bool Stepping() const { return stepping_; }
  /// Where the foot stands (or is on its way through), world units.
  Vec3 Foot() const;

  void Start() override;
  void Update() override;

private:
  Vec3 planted_, from_, to_;
  float progress_ = 0;
  bool stepping_ = false;
};

/// `LimbReach`: the target of a boss's arm or tail. It reaches from `origin` toward the player's
/// tank, no farther than `reach`, moving at most `speed` units per second; without a tank it goes
/// back to `rest`.
class LimbReach : public Component {
  TF_COMPONENT(LimbReach)
public:
  template <class F> static void Fields(F& f) {
    f.Field("origin", &LimbReach::origin);
    f.Field("rest", &LimbReach::rest);
    f.Field("reach", &LimbReach::reach).Range(0, 1000);
    f.Field("speed", &LimbReach::speed).Range(0, 1000);
  }

  Ref<Transform> origin;  // the shoulder (or tail root) the limb grows from
  Ref<Transform> rest;    // where the target waits without a tank
  float reach = 2.4f;     // units from origin, at most
  float speed = 6;        // units/s

  /// Where the target would go now (world units).
  Vec3 Goal() const;

  void Update() override;
};

} // namespace tf
