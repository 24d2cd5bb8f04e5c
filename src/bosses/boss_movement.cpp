/*
 * Moves a boss through its entry and along its path as a relay of physics-step events. Each
 * phase's end takes its own event off the run's timeline and starts the next phase, which puts its
 * event on. The callbacks reach the boss through a checked Ref but the record through a plain
 * `this`, so the record must outlive the events it started.
 */
#include "bosses/boss_movement.h"

#include "bosses/boss.h"
#include "run/level_run_link.h"
#include "runtime/core/record_type.h"
#include "runtime/physics/rigidbody.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_RECORD(BossMovement)

namespace {

Vec2 PositionOf(const Boss& boss) { return boss.transform().position().xy(); }

void MoveBoss(Boss& boss, Vec2 to) {
  if (Rigidbody* body = boss.RB()) body->MovePosition(to);
  else boss.transform().SetPosition({to, boss.transform().position().z});
}

} // namespace

void BossMovement::Track(const EventPtr& e, const TemporaryEvent* previous) const {
  LevelRunLink* run = LevelRunLink::Current();
  if (!addToTimeline || !run) return;
  if (previous) run->RemoveFromTimeline(*previous);
  if (e) run->AddToTimeline(e);
}

void BossMovement::Animate(Boss& boss, std::function<void()> onFinish) {
  curve = boss.movementCurve;
  Ref<Boss> target(&boss);
  EventPtr descent = EventManager::GetInstance().AddEvent(&boss, UpdateMethod::FixedUpdate, [this, target, onFinish](TemporaryEvent& e) {
    Boss* b = target.Get();
    if (!b) {
      e.Stop(false);
      return;
    }
    const Vec2 at = PositionOf(*b);
    MoveBoss(*b, at - Vec2{0, speed * e.DeltaTime()});
    // This tests the position read before the move, so the descent makes one more step after
    // crossing. At speed 5 and a 0.02 s step, a boss at 7.95 with stopPos 8 still moves to 7.85
    // before the approach starts.
    if (at.y >= stopPos) return;
    e.Stop(false);
    Track(nullptr, &e);
    if (!b->movementCurve) {
      if (onFinish) onFinish();
    } else {
      StartApproach(*b);
    }
  });
  Track(descent, nullptr);
}

void BossMovement::StartApproach(Boss& boss) {
  const Vec2 start = PositionOf(boss);
  BezierCurve* path = curve.Get();
  // Start and goal are fixed here for the whole approach. Without a path they are equal, and the
  // boss holds still until the phase ends.
  const Vec2 goal = path ? path->CurrentPosition().xy() : start;
  Ref<Boss> target(&boss);
  EventPtr approach = EventManager::GetInstance().AddEvent(
      &boss, UpdateMethod::FixedUpdate, kApproachSeconds,
      [target, start, goal](TemporaryEvent& e) {
        if (Boss* b = target.Get()) MoveBoss(*b, Vec2::Lerp(start, goal, e.Progress()));
      },
      [this, target](TemporaryEvent& e) {
        Track(nullptr, &e);
        if (Boss* b = target.Get()) StartCruise(*b);
      });
  Track(approach, nullptr);
}

void BossMovement::StartCruise(Boss& boss) {
  Ref<Boss> target(&boss);
  EventPtr cruise = EventManager::GetInstance().AddEvent(&boss, UpdateMethod::FixedUpdate, [this, target](TemporaryEvent& e) {
    Boss* b = target.Get();
    BezierCurve* path = curve.Get();
    if (!b || !path) return;
    // Advances from the path's own percentage, which the approach left untouched, so the cruise
    // sets off from the point just reached. At 0.1 a segment takes 10 s.
    path->SetPercentage(path->Percentage() + speedOnCurve * e.DeltaTime());
    MoveBoss(*b, path->CurrentPosition().xy());
  });
  Track(cruise, nullptr);
}

} // namespace tf
