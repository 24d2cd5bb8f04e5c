#include "enemies/castle.h"

#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/render/particles.h"
#include "player/i_poolable.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(Castle)

void Castle::Init() {
  armed_ = true;
  for (const Ref<HealthHandler>& defender : defenders) {
    HealthHandler* health = defender.Get();
    if (!health) continue;
    GameObject& object = health->gameObject();
    // Defenders wait hidden (silent, not yet awake) until the castle is armed.
    if (!object.shown()) object.SetShown(true);
    if (auto* poolable = object.GetComponent<IPoolable>()) poolable->Init();
  }
}

bool Castle::DefendersDown() const {
  for (const Ref<HealthHandler>& defender : defenders) {
    const HealthHandler* health = defender.Get();
    if (health && !health->gameObject().IsBeingDestroyed() && health->CurrentHealth() > 0) return false;
  }
  return true;
}

void Castle::Update() {
  if (dead || !armed_) return;
  if (DefendersDown()) Die();
}

void Castle::Die() {
  if (dead) return;
  dead = true;
  fallenAt = double(Time::time());
  for (const Ref<Particles>& effect : destroyEffects) {
    Particles* root = effect.Get();
    if (!root) continue;
    GameObject& object = root->gameObject();
    if (!object.shown()) object.SetShown(true);
    for (Particles* p : object.FindAllInTree<Particles>()) p->Play();
  }
  for (const SpriteEffect& swap : sprites) swap.Apply();
  ScheduleWin(winDelay);
}

void Castle::ScheduleWin(float seconds) {
  Ref<Castle> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, seconds, nullptr, [self](TemporaryEvent&) {
    if (Castle* castle = self.Get()) castle->WinStage();
  });
}

void Castle::WinStage() {
  LevelRunLink* run = LevelRunLink::Current();
  if (!run) return;
  // The tank died while the castle fell: no win now. A repair brings the run back with nothing left
  // to destroy, so the castle asks again until the run is either revived (and won) or left.
  if (!run->User() || run->lost) {
    ScheduleWin(kRetrySeconds);
    return;
  }
  run->CastleFallen();
}

} // namespace tf
