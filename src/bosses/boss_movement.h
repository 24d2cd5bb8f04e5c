#pragma once
// `BossMovement`: how a boss comes in and rides its path, as a shared data record
// (assets/records/bosses/). `Animate(boss)` runs three phases on the physics step: the descent
// (straight down at `speed` until the boss is below `stopPos`), the approach (0.5 s onto the
// path's current point) and the cruise (along the path at `speedOnCurve` segments per second, for
// good). Without a path the descent ends the animation (and calls onFinish). While
// `addToTimeline` is true the running phase is on the run's timeline, so it pauses with the run.
//
// `curve` lives on the record: bosses that share one ride whichever path was set last.
#include "enemies/bezier_curve.h"
#include "runtime/core/ref.h"
#include "timeline/scriptable_animation.h"
#include "timeline/temporary_event.h"

namespace tf {

class Boss;

class BossMovement : public ScriptableAnimation<Boss> {
public:
  template <class F> static void Fields(F& f) {
    f.Field("speed", &BossMovement::speed).Range(0, 100);
    f.Field("speedOnCurve", &BossMovement::speedOnCurve).Range(0, 100);
    f.Field("stopPos", &BossMovement::stopPos);
    f.Field("addToTimeline", &BossMovement::addToTimeline);
  }

  Ref<BezierCurve> curve;     // the path being ridden; set from the boss on every Animate
  float speed = 5;            // descent, units/s (the global speed factor is not applied)
  float speedOnCurve = 0.1f;  // path segments per second
  float stopPos = 8;          // world y below which the descent ends
  bool addToTimeline = true;  // phases pause with the run

  void Animate(Boss& boss, std::function<void()> onFinish) override;

  /// Seconds of the approach onto the path.
  static constexpr float kApproachSeconds = 0.5f;

private:
  void StartApproach(Boss& boss);
  void StartCruise(Boss& boss);
  /// Puts `e` on the run's timeline when asked to; `previous` comes off it.
  void Track(const EventPtr& e, const TemporaryEvent* previous) const;
};

} // namespace tf
