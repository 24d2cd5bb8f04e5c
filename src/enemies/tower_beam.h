#pragma once
// `TowerBeam`: the beam of a gun tower. It is a follower (`ParentFollower`): on its first enabling it
// leaves the tower in the hierarchy and follows it from outside, so the tower's pool moves it only
// through the follower. It burns in pulses, off for `offSeconds` and then on for `onSeconds`,
// counted from the moment the tower was shown; never while the tower is a wreck (dead), hidden, or
// while the tank is lost (the level holds still then, as the tower's guns do). Its object is tagged
// "BossLesser" and carries a trigger: the tank inside loses the tower's `damageAmount` per second.
#include "player/parent_follower.h"

namespace tf {

class TowerBeam final : public ParentFollower {
  TF_COMPONENT(TowerBeam)
public:
  template <class F> static void Fields(F& f) {
    ParentFollower::Fields(f);
    f.Field("onSeconds", &TowerBeam::onSeconds);
    f.Field("offSeconds", &TowerBeam::offSeconds);
  }

  float onSeconds = 1.5;   // seconds the beam burns in each pulse
  float offSeconds = 2.5;  // seconds between pulses (also before the first one)

  /// Shown exactly while the tower is shown and alive, the run not lost, and a pulse is burning.
  void OnUpdate() override;
  void OnEnable() override;

  /// Whether a beam `seconds` into its tower's life burns (off first, then on, repeating).
  static bool Burning(float seconds, float on, float off);

private:
  float clock_ = 0;  // seconds the tower has been shown (scaled time, stopped while the run is lost)
};

} // namespace tf
