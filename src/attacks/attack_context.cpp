/*
 * Shared helpers for the special attacks: picking enemies that can be hit, damaging them, spawning
 * effects and sounds, and running timed steps. Targets filters the current run's enemies, and the
 * Smite functions repeat the IsHittable test, since an enemy may have died between being picked
 * and being struck. Code that needs the current run copes with there being none.
 */
#include "attacks/attack_context.h"

#include <algorithm>
#include <cmath>

#include "timeline/event_manager.h"
#include "run/level_run_link.h"
#include "enemies/enemy.h"
#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "player/timed_effect.h"

namespace tf::attacks {

bool IsHittable(const Enemy* enemy) {
  if (!enemy) return false;
  const GameObject& o = enemy->gameObject();
  if (o.IsBeingDestroyed() || !o.visibleInTree()) return false;
  const HealthHandler* h = o.GetComponent<HealthHandler>();
  // An enemy without a health handler counts as hittable, though Hurt then does nothing to it.
  return !h || h->CurrentHealth() > 0;
}

std::vector<Ref<Enemy>> Targets(float aboveTop) {
  std::vector<Ref<Enemy>> out;
  LevelRunLink* run = LevelRunLink::Current();
  if (!run) return out;
  const Vec2 field = run->PlayField();
  for (Enemy* enemy : run->enemies.Items()) {
    if (!IsHittable(enemy)) continue;
    const Vec3 p = enemy->transform().position();
    // The field is centred on the origin. With a 10 by 16 field and aboveTop 2, enemies pass up to
    // 6 units sideways and up to y = 10; there is no lower limit.
    if (std::abs(p.x) > field.x * 0.5f + 1 || p.y > field.y * 0.5f + aboveTop) continue;
    out.emplace_back(enemy);
  }
  return out;
}

namespace {

void Hurt(Enemy& enemy, int32_t amount) {
  if (auto* h = enemy.gameObject().GetComponent<HealthHandler>()) h->SetCurrentHealth(h->CurrentHealth() - amount);
}

int32_t MaxHealth(const Enemy& enemy) {
  const auto* h = enemy.gameObject().GetComponent<HealthHandler>();
  return h ? h->maxHealth : 0;
}

} // namespace

void Smite(Enemy& enemy, int bossDivisor) {
  if (!IsHittable(&enemy)) return;
  const int32_t max = MaxHealth(enemy);
  // Ordinary enemies lose their full maximum health. Bosses lose a whole-number share: 1000 with a
  // divisor of 3 costs 333, and a divisor of zero or less costs nothing.
  Hurt(enemy, enemy.IsBoss() ? (bossDivisor > 0 ? max / bossDivisor : 0) : max);
}

void SmiteFixed(Enemy& enemy, int bossDamage) {
  if (!IsHittable(&enemy)) return;
  Hurt(enemy, enemy.IsBoss() ? bossDamage : MaxHealth(enemy));
}

GameObject* SpawnEffect(const Ref<GameObject>& effect, Vec3 position, Quat rotation, float fallbackSeconds) {
  const GameObject* original = effect.Get();
  return original ? SpawnLingeringEffect(*original, position, rotation, fallbackSeconds) : nullptr;
}

// A zero direction keeps the sprite facing up. For (1, 0) the angle is atan2(-1, 0), a turn of -90
// degrees, which points it right.
Quat FacingUp(Vec2 direction) {
  if (direction.LengthSquared() <= 0) return Quat::Identity();
  // The up axis (0, 1) turned by a: (-sin a, cos a).
  return Quat::FromZ(std::atan2(-direction.x, direction.y) * 57.29578f);
}

void Sound(const std::shared_ptr<const AudioClip>& clip) { LevelRunLink::CreateInstantSound(clip); }

EventPtr Timed(Object* target, UpdateMethod phase, float seconds, bool onRunTimeline, TemporaryEvent::Callback step,
               TemporaryEvent::Callback finish) {
  EventPtr e = EventManager::GetInstance().AddEvent(
      target, phase, std::max(0.0f, seconds), std::move(step),
      [onRunTimeline, finish = std::move(finish)](TemporaryEvent& ev) {
        // The run is looked up again here because it may have ended since the event was added. The
        // event leaves the timeline before the caller's finish runs.
        if (onRunTimeline)
          if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(ev);
        if (finish) finish(ev);
      });
  if (onRunTimeline)
    if (LevelRunLink* run = LevelRunLink::Current()) run->AddToTimeline(e);
  return e;
}

} // namespace tf::attacks
