/*
 * Moves the target objects that a boss's limbs reach for. A foot alternates between planted, where
 * it watches how far its rest point has drifted, and stepping, where it glides between two points
 * fixed at lift-off. An arm's or tail's target instead recomputes its goal every frame and follows
 * at limited speed.
 */
#include "bosses/leg_stepper.h"

#include <algorithm>

#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"

namespace tf {

TF_REGISTER_COMPONENT(LegStepper)
TF_REGISTER_COMPONENT(LimbReach)

Vec3 LegStepper::Foot() const {
  if (!stepping_) return planted_;
  const float t = progress_ * progress_ * (3 - 2 * progress_);  // eased in and out
  return Vec3::Lerp(from_, to_, t);
}

void LegStepper::Start() { planted_ = home ? home->position() : transform().position(); }

void LegStepper::Update() {
  const float dt = Time::deltaTime();
  if (stepping_) {
    progress_ = stepTime > 0 ? std::min(1.0f, progress_ + dt / stepTime) : 1.0f;
    if (progress_ >= 1) {
      stepping_ = false;
      planted_ = to_;
    }
  } else if (home) {
    const Vec3 rest = home->position();
    const Vec3 drift = rest - planted_;
    // Legs that are gone count as down. `stepping_` is set at once, so a leg updated later in the
    // same frame already sees this one in the air.
    const bool othersDown = std::none_of(waitFor.begin(), waitFor.end(), [](const Ref<LegStepper>& o) { return o && o->Stepping(); });
    if (drift.Length() > stepDistance && othersDown) {
      stepping_ = true;
      progress_ = 0;
      from_ = planted_;
      // With the defaults the foot lands 0.4 units past the rest point.
      to_ = rest + drift.Normalized() * (overshoot * stepDistance);
    }
  }
  // Written while planted too, so that a moving parent cannot drag the foot along.
  transform().SetPosition(Foot());
}

Vec3 LimbReach::Goal() const {
  LevelRunLink* run = LevelRunLink::Current();
  const Player* tank = run ? run->User() : nullptr;
  if (!tank || !origin) return rest ? rest->position() : transform().position();
  const Vec3 from = origin->position();
  Vec3 toward = tank->transform().position() - from;
  toward.z = 0;
  const float d = toward.Length();
  // A tank at (3, 4) from the origin is 5 away; a reach of 2.4 scales that by 0.48 to (1.44,
  // 1.92).
  if (d > reach) toward = toward * (reach / d);
  return from + toward;
}

void LimbReach::Update() {
  const Vec3 goal = Goal();
  const Vec3 at = transform().position();
  const Vec3 d = goal - at;
  const float step = speed * Time::deltaTime();
  transform().SetPosition(d.Length() <= step ? goal : at + d.Normalized() * step);
}

} // namespace tf
