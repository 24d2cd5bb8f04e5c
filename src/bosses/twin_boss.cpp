/*
 * Bobs a body on the physics step, and handles its swap, orientation and beam on the frame step,
 * while a count shared by the run's bodies tells which is the last to go. Update sets reachTarget,
 * which lets FixedUpdate begin to bob; StartSwap raises swaping_, which halts the bobbing until
 * the turn's event finishes.
 */
#include "bosses/twin_boss.h"

#include <cmath>

#include "bosses/big_laser.h"
#include "run/level_run_link.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/game_object.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/physics/rigidbody.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(TwinBoss)

int32_t& TwinBoss::RunCount() {
  // The count of one run: a new level run (another controller) starts again from 0.
  static Ref<LevelRunLink> run;
  static int32_t count = 0;
  LevelRunLink* current = LevelRunLink::Current();
  if (run.Get() != current) {
    run = current;
    count = 0;
  }
  return count;
}

int32_t TwinBoss::Count() { return RunCount(); }

void TwinBoss::Start() {
  Boss::Start();
  defaultRot = transform().rotation();
  // A random start of 0 or 1 puts a body in either half of the bob, so bodies need not move in
  // step.
  movementTimer = Random::Value() > 0.5f ? 1.0f : 0.0f;
  ++RunCount();
}

void TwinBoss::FixedUpdate() {
  Enemy::FixedUpdate();
  if (!reachTarget || moving || swaping_) return;
  const float dt = Time::fixedDeltaTime();
  movementTimer += dt;
  // Whole seconds choose the direction: 0.98 truncates to 0 and moves up, 1.02 truncates to 1 and
  // moves down.
  const float s = int64_t(std::trunc(movementTimer)) % 2 != 0 ? -1.0f : 1.0f;
  const Vec2 at = Position2D() + Vec2{0, s * dt * kBobSpeed};
  if (Rigidbody* body = RB()) body->MovePosition(at);
  else transform().SetPosition({at, transform().position().z});
}

void TwinBoss::StartSwap() {
  Transform* parent = transform().parent();
  if (!parent) return;  // a body without a parent cannot swap
  swaping_ = true;
  swapTimer = 0;
  const Quat start = parent->rotation();
  const Quat end = Quat::FromZ(180) * start;
  Ref<TwinBoss> self(this);
  Ref<Transform> pivot(parent);
  EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, kSwapSeconds,
      [self, pivot, start, end](TemporaryEvent& e) {
        if (pivot) pivot->SetRotation(Quat::Slerp(start, end, e.Progress()));
        // The turning pivot carries the body round with it, so its world rotation is put back
        // after the pivot has moved.
        if (self) self->transform().SetRotation(self->defaultRot);
      },
      [self](TemporaryEvent&) {
        if (!self) return;
        self->transform().SetRotation(self->defaultRot);
        self->swaping_ = false;
      });
}

void TwinBoss::Update() {
  Boss::Update();
  if (!moving) {
    swapTimer += Time::deltaTime();
    if (swapTimer >= swapTime) StartSwap();
  }
  transform().SetRotation(defaultRot);
  if (GameObject* beam = lesser.Get(); beam && beam->shown() != enableShooting) beam->SetShown(enableShooting);
  if (transform().position().y <= stopPos) reachTarget = true;
}

void TwinBoss::OnDisable() {
  if (!GoneForGood()) return;
  int32_t& count = RunCount();
  // Judged before the decrement: with two bodies, the first to go takes 2 to 1, and the second
  // finds 1 and reports.
  const bool last = count == 1;
  --count;
  if (!last) return;
  if (LevelRunLink* run = LevelRunLink::Current()) run->BossGone();
}

} // namespace tf
