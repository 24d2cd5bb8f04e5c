#include "enemies/homing_missile.h"

#include <limits>

#include "enemies/enemy.h"
#include "run/level_run_link.h"
#include "runtime/core/time.h"

namespace tf {

TF_REGISTER_COMPONENT(HomingMissile)

void HomingMissile::OnCreate() {
  Bullet::OnCreate();
  const Vec3 here = transform().position();
  targetPos = here + Vec3{0, 20, 0};
  LevelRunLink* run = LevelRunLink::Current();
  if (!run) return;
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
