#pragma once
// What the special attacks share: the targets they may aim at, the blows they deal, their effects
// and sounds, and timed events that (optionally) pause with the run.
//
// Every attack keeps the tank and its targets by handle (`Ref`) and checks them at every step: a
// repair replaces the tank, and a pooled enemy may be hidden and shown elsewhere meanwhile.
#include <memory>
#include <vector>

#include "timeline/temporary_event.h"
#include "timeline/update_method.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

struct AudioClip;
class Enemy;

namespace attacks {

/// An enemy an attack may still hit: it exists, is shown, and is alive (health above 0).
bool IsHittable(const Enemy* enemy);
/// The living enemies of the run in the set's order, without those that are hidden, dead or out of
/// reach (outside the field sideways or more than `aboveTop` units above its top edge). Empty
/// outside a run.
std::vector<Ref<Enemy>> Targets(float aboveTop = 0);

/// A heavy blow: a boss loses maxHealth / `bossDivisor` (integer division), any other enemy its
/// full maxHealth (a kill). Nothing for an enemy that is not hittable.
void Smite(Enemy& enemy, int bossDivisor);
/// A fixed blow: a boss loses `bossDamage`, any other enemy its full maxHealth.
void SmiteFixed(Enemy& enemy, int bossDamage);

/// Clones `effect` at `position` (turned by `rotation`) and removes it once its particles are gone
/// (SpawnLingeringEffect; `fallbackSeconds` when it has no particle effect). Nothing when `effect`
/// is null.
GameObject* SpawnEffect(const Ref<GameObject>& effect, Vec3 position, Quat rotation = Quat::Identity(),
                        float fallbackSeconds = 2);
/// A rotation about z whose up axis points along `direction` (identity for a zero direction).
Quat FacingUp(Vec2 direction);

/// One-shot sound (nothing when `clip` is null).
void Sound(const std::shared_ptr<const AudioClip>& clip);

/// A timed event of `seconds` (a duration of 0 or less ends on its first step). With
/// `onRunTimeline` it is listed on the run's timeline while it runs (it pauses with the run) and
/// taken off before `finish` runs.
EventPtr Timed(Object* target, UpdateMethod phase, float seconds, bool onRunTimeline, TemporaryEvent::Callback step,
               TemporaryEvent::Callback finish);

} // namespace attacks
} // namespace tf
