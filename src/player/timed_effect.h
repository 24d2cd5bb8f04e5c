#pragma once
// Effects cloned where something happens (a bullet's hit, a blast, a wreck's fire) live as long as
// the particle effect on their template runs: one rule for every side that makes them.
#include "runtime/core/game_object.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

/// Seconds an effect clone of `effect` lives: the `duration` of the first particle effect on the
/// template (its own or a child's), 2 s when the template has none.
float EffectSeconds(const GameObject& effect);

/// Clones `effect` at `position` turned by `rotation` and removes the clone after EffectSeconds.
/// Returns the clone (valid this frame).
GameObject* SpawnTimedEffect(const GameObject& effect, Vec3 position, Quat rotation);

/// Like SpawnTimedEffect, but the clone stays until the last particle its effect may emit is gone:
/// the first particle effect's `duration` plus its particles' `lifetime`, `fallbackSeconds`
/// when the template has none (the special attacks' and the supporter tanks' effects).
GameObject* SpawnLingeringEffect(const GameObject& effect, Vec3 position, Quat rotation, float fallbackSeconds);

/// Seconds the die effect of a tank or an enemy stays, whatever its particles do.
inline constexpr float kDieEffectSeconds = 5;
/// Clones the die effect `effect` at `position`, unturned, for kDieEffectSeconds.
GameObject* SpawnDieEffect(const GameObject& effect, Vec3 position);

} // namespace tf
