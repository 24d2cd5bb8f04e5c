/*
 * Each function that makes an effect clones the template, schedules the clone's removal with a
 * delayed `Destroy` and returns the clone; they differ only in how they find the delay.
 */
#include "player/timed_effect.h"

#include "runtime/core/engine.h"
#include "runtime/render/particle_system.h"

namespace tf {

namespace {
/// Seconds an effect clone lives when its template carries no particle effect to time it by.
constexpr float kUntimedEffectSeconds = 2;
} // namespace

float EffectSeconds(const GameObject& effect) {
  if (auto* ps = effect.GetComponentInChildren<ParticleSystem>(true)) return ps->duration;
  return kUntimedEffectSeconds;
}

GameObject* SpawnTimedEffect(const GameObject& effect, Vec3 position, Quat rotation) {
  GameObject* clone = Instantiate(effect, position, rotation);
  // The time is read from the template, not from the clone.
  Destroy(clone, EffectSeconds(effect));
  return clone;
}

GameObject* SpawnLingeringEffect(const GameObject& effect, Vec3 position, Quat rotation, float fallbackSeconds) {
  GameObject* clone = Instantiate(effect, position, rotation);
  const ParticleSystem* ps = clone->GetComponentInChildren<ParticleSystem>(true);
  // A `duration` of 1 s with a `startLifetime` of 0.5 s keeps the clone 1.5 s, where
  // SpawnTimedEffect would keep it 1 s.
  Destroy(clone, ps ? ps->duration + ps->startLifetime : fallbackSeconds);
  return clone;
}

GameObject* SpawnDieEffect(const GameObject& effect, Vec3 position) {
  GameObject* clone = Instantiate(effect, position, Quat::Identity());
  Destroy(clone, kDieEffectSeconds);
  return clone;
}

} // namespace tf
