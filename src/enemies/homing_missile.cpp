#include "enemies/homing_missile.h"

#include <limits>
#include <string_view>

#include "enemies/enemy.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/core/time.h"

namespace tf {

TF_REGISTER_COMPONENT(HomingMissile)

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";  // what cloning adds to a template's name
}

void HomingMissile::OnCreate() {
  Bullet::OnCreate();
  const Vec3 here = transform().position();
  targetPos = here + Vec3{0, 20, 0};
  LevelRunLink* run = LevelRunLink::Current();
  if (!run) return;
  if (chaseTank) {
    // A missile hunting the tank enters the field like a hazard brought in: the run's report
    // counts it with what the generators spawned, under its template's name.
    std::string_view name = gameObject().name();
    if (name.ends_with(kCloneSuffix)) name.remove_suffix(kCloneSuffix.size());
    RunTally::Add(run->tally.spawned, name);
    // With no tank on the field (it died) the missile flies on as fired.
    if (Player* tank = run->User()) {
      target = &tank->transform();
      targetPos = tank->transform().position();
    } else {
      targetPos = here + transform().up() * 20;
    }
    return;
  }
  float nearest = std::numeric_limits<float>::infinity();
  // Strictly nearer only: on a tie the enemy met first in the set's (insertion) order stays.
  for (Enemy* e : run->enemies.Items()) {
    const float d2 = (e->transform().position() - here).LengthSquared();
    if (d2 < nearest) {
      nearest = d2;
      target = &e->transform();
      targetPos = e->transform().position();
    }
  }
}

void HomingMissile::HandleMovement() {
  if (Transform* t = target.Get()) targetPos = t->position();
  const float dt = Time::fixedDeltaTime();
  const Vec2 dir = (targetPos.xy() - transform().position().xy()).Normalized();
  const Vec2 up = transform().up().xy();
  // The z of up × dir: the sine of the signed angle from the missile's heading to its target.
  const float turn = up.x * dir.y - up.y * dir.x;
  transform().Rotate(dt * turn * homingSpeed * 10);
  MoveTo(transform().position().xy() + transform().up().xy() * (speed * dt));
}

} // namespace tf
