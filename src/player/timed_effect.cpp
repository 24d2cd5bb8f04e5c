/*
 * Clones effect templates and schedules each clone's removal in the same call, so callers have
 * nothing to clean up. The three spawners differ only in how they pick the delay: the effect's
 * duration, duration plus particle lifetime, or a fixed time.
 */
#include "player/timed_effect.h"

#include "runtime/core/engine.h"
#include "runtime/render/particles.h"

namespace tf {

namespace {
/// Seconds an effect clone lives when its template carries no particle effect to time it by.
constexpr float kUntimedEffectSeconds = 2;
} // namespace

float EffectSeconds(const GameObject& effect) {
  if (auto* ps = effect.FindInTree<Particles>(true)) return ps->duration;
  return kUntimedEffectSeconds;
}

GameObject* SpawnTimedEffect(const GameObject& effect, Vec3 position, Quat rotation) {
  GameObject* clone = Instantiate(effect, position, rotation);
  Destroy(clone, EffectSeconds(effect));
  return clone;
}

GameObject* SpawnLingeringEffect(const GameObject& effect, Vec3 position, Quat rotation, float fallbackSeconds) {
  GameObject* clone = Instantiate(effect, position, rotation);
  const Particles* ps = clone->FindInTree<Particles>(true);
  // A duration of 1 s with a lifetime of 0.5 s removes the clone after 1.5 s, when a particle
  // emitted last has faded.
  Destroy(clone, ps ? ps->duration + ps->lifetime : fallbackSeconds);
  return clone;
}

GameObject* SpawnDieEffect(const GameObject& effect, Vec3 position) {
  GameObject* clone = Instantiate(effect, position, Quat::Identity());
  Destroy(clone, kDieEffectSeconds);
  return clone;
}

} // namespace tf
