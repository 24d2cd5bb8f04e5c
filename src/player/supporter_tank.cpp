/*
 * Moves, fires and removes an allied tank. Each physics step takes it toward its target's position
 * plus an offset, and each frame counts toward its next salvo. Visibility and lifetime are handled
 * by events that OnCreate and Start register, each holding a Ref that is looked up again on every
 * call because the tank may be gone by then. The lifetime event ends in Die, which destroys the
 * object.
 */
#include "player/supporter_tank.h"

#include "timeline/event_manager.h"
#include "player/bullet.h"
#include "run/level_run_link.h"
#include "player/object_tags.h"
#include "player/timed_effect.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/physics2d.h"
#include "runtime/physics/rigidbody.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(SupporterTank)

void SupporterTank::OnCreate() {
  rb_ = gameObject().GetComponent<Rigidbody>();
  if (unpinParent && transform().parent()) transform().SetParent(nullptr, true);
  Ref<SupporterTank> self(this);
  // Shown exactly while the tank is: supporters hide during a pause, and for good without a tank.
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, [self](TemporaryEvent& e) {
    SupporterTank* s = self.Get();
    if (!s) return e.Stop(false);
    // The target is read anew on each call, so one that is set after creation still counts.
    const bool show = s->target && s->target->gameObject().visibleInTree();
    if (s->gameObject().shown() != show) s->gameObject().SetShown(show);
  });
}

void SupporterTank::Start() {
  Ref<SupporterTank> self(this);
  EventPtr e = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, lifeTime, nullptr, [self](TemporaryEvent& ev) {
    // Comes before the tank is looked up, so the timeline entry goes even when the tank was
    // destroyed earlier.
    if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(ev);
    if (SupporterTank* s = self.Get()) s->Die();
  });
  if (LevelRunLink* run = LevelRunLink::Current()) run->AddToTimeline(e);
}

void SupporterTank::Update() {
  timer += Time::deltaTime();
  // Speed shortens the wait: 2 s at speed 2 becomes 1 s. Without a target the timer runs on, so a
  // salvo may leave as soon as one is set.
  if (!target || timer < timeBetweenBullets / SerializationManagement::speed) return;
  timer = 0;
  const Vec2 muzzle = (transform().position() + Vec3{0, 1, 0} * bulletYOffset).xy();
  for (Bullet* b : shootOptions.Init(muzzle, transform().rotation(), false, false)) b->damage = damage;
}

Vec2 SupporterTank::DriveStep(Vec2 at, Vec2 goal, float step) {
  const Vec2 delta = goal - at;
  // Stopping within one step prevents overshooting back and forth, and a zero delta is never
  // normalized.
  if (delta.LengthSquared() <= step * step) return at;
  return at + delta.Normalized() * step;
}

void SupporterTank::MoveBody(Vec2 p) {
  if (Rigidbody* body = rb_.Get()) body->MovePosition(p);
  else transform().SetPosition({p, transform().position().z});
}

void SupporterTank::FixedUpdate() {
  const Vec2 at = transform().position().xy();
  if (target) {
    const float step = moveSpeed * SerializationManagement::speed * Time::fixedDeltaTime();
    const Vec2 next = DriveStep(at, target->position().xy() + offset, step);
    if (next.x != at.x || next.y != at.y) MoveBody(next);
  }
  // An enemy straight ahead: sidestep outward, on its own side, at a quarter of its speed.
  RaycastHit hit = Physics2D::Raycast(at + Vec2{0, 1} * bulletYOffset, {0, 1});
  if (hit && hit.collider->gameObject().CompareTag(tags::Enemy)) {
    // An offset of exactly 0 counts as the right side.
    const float s = offset.x >= 0 ? 1.0f : -1.0f;
    // Starts from `at`, not from the drive step's result; a moveSpeed of 5 gives 1.25 units/s.
    MoveBody(at + Vec2{s, 0} * (moveSpeed * 0.25f * Time::fixedDeltaTime()));
  }
}

void SupporterTank::Die() {
  // A second call must not spawn another effect.
  if (dead_) return;
  dead_ = true;
  if (const GameObject* effect = dieEffect.Get()) SpawnLingeringEffect(*effect, transform().position(), Quat::Identity(), 2);
  Destroy(gameObject());
}

} // namespace tf
