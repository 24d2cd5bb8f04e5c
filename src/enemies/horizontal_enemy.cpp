#include "enemies/horizontal_enemy.h"

#include <cmath>

#include "player/bullet.h"
#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/math/vec.h"
#include "runtime/physics/rigidbody.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(HorizontalEnemy)

void HorizontalEnemy::Start() {
  Enemy::Start();
  currentTarget = 0;
  currentX = transform().position().x;
}

void HorizontalEnemy::Update() { HandleHorizontalMovement(); }

void HorizontalEnemy::HandleHorizontalMovement() {
  if (currentTarget >= int32_t(movePositions.size())) return;
  if (!(transform().position().y < movePositions[size_t(currentTarget)])) return;
  ++currentTarget;
  StartSweep();
}

bool HorizontalEnemy::Sweeping() const { return sweep_ && sweep_->id >= 0; }

void HorizontalEnemy::StartSweep() {
  StopSweep();
  if (!(horizontalSpeed > 0)) return;
  const float duration = std::abs(currentX) * 2 / horizontalSpeed;
  Ref<HorizontalEnemy> self = this;
  Ref<LevelRunLink> run = management;
  auto leaveTimeline = [run](TemporaryEvent& e) {
    if (LevelRunLink* m = run.Get()) m->RemoveFromTimeline(e);
  };
  sweep_ = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::FixedUpdate, duration,
      [self](TemporaryEvent& e) {
        HorizontalEnemy* h = self.Get();
        if (!h) return;
        const float t = e.Progress();
        h->SetSweepX(Lerp(h->currentX, -h->currentX, t));
      },
      [self, leaveTimeline](TemporaryEvent& e) {
        leaveTimeline(e);
        HorizontalEnemy* h = self.Get();
        if (!h) return;
        h->SetSweepX(-h->currentX);
        h->currentX = -h->currentX;
      });
  if (LevelRunLink* m = management.Get()) m->AddToTimeline(sweep_);
}

void HorizontalEnemy::StopSweep() {
  if (!sweep_) return;
  EventPtr running = std::move(sweep_);
  if (running->id >= 0) {
    if (LevelRunLink* m = management.Get()) m->RemoveFromTimeline(*running);
    // Without a timeline (its scene is being torn down) the event is gone with it; stopping it
    // would make a new timeline in the dying scene.
    if (EventManager::TryInstance()) running->Stop(false);
  }
  sweepX_.reset();
}

void HorizontalEnemy::SetSweepX(float x) {
  if (moving) {
    sweepX_ = x;
    return;
  }
  // Not falling: nothing else moves the enemy, so the sweep moves it itself.
  Vec2 at = Position2D();
  MoveTo({x, at.y});
}

Vec2 HorizontalEnemy::PlannedPosition(Vec2 at) {
  Vec2 next = Enemy::PlannedPosition(at);
  if (sweepX_) {
    next.x = *sweepX_;
    sweepX_.reset();
  }
  return next;
}

void HorizontalEnemy::Init() {
  Enemy::Init();
  StopSweep();
  currentX = transform().position().x;
  const float y = transform().position().y;
  currentTarget = 0;
  while (currentTarget < int32_t(movePositions.size()) && y < movePositions[size_t(currentTarget)]) ++currentTarget;
}

void HorizontalEnemy::OnDisable() {
  // A hidden enemy sweeps no more: the pool may show it elsewhere before the sweep would end.
  StopSweep();
}

} // namespace tf
