#include "enemies/aiming_enemy.h"

#include <algorithm>
#include <cmath>

#include "player/bullet.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace tf {

TF_REGISTER_COMPONENT(AimingEnemy)

namespace {
/// a - b wrapped into (-180, 180] degrees.
float AngleDifference(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d <= -180) d += 360;
  return d;
}
} // namespace

float AimingEnemy::DesiredAngle() const {
  LevelRunLink* m = management.Get();
  Player* tank = m ? m->User() : nullptr;
  const Transform* pivot = turret.Get();
  if (!tank || !pivot) return 180;
  Vec2 d = tank->transform().position().xy() - pivot->position().xy();
  if (d.LengthSquared() < 1e-8f) return pivot->zAngle();
  // The up axis (0, 1) turned by a counter-clockwise angle a points to (-sin a, cos a).
  const float toTank = std::atan2(-d.x, d.y) * kRadToDeg;
  const float limit = Clamp(maxAimAngle, 0.0f, 89.0f);
  return AngleDifference(180 + Clamp(AngleDifference(toTank, 180), -limit, limit), 0);
}

void AimingEnemy::Aim(float seconds) {
  Transform* pivot = turret.Get();
  if (!pivot) return;
  const float now = pivot->zAngle();
  const float step = std::max(0.0f, turnSpeed) * seconds;
  const float d = AngleDifference(DesiredAngle(), now);
  const float turn = std::abs(d) <= step ? d : std::copysign(step, d);
  pivot->SetRotation(Quat::FromZ(now + turn));
}

void AimingEnemy::Update() { Aim(Time::deltaTime()); }

Vec2 AimingEnemy::MuzzlePosition() const {
  const Transform* pivot = turret.Get();
  if (!pivot) return Enemy::MuzzlePosition();
  // Scaled with the turret: a generator that spawns a smaller clone shortens the barrel too.
  return (pivot->position() + pivot->up() * (muzzleLength * std::abs(pivot->lossyScale().y))).xy();
}

Quat AimingEnemy::MuzzleRotation() const {
  const Transform* pivot = turret.Get();
  return pivot ? Quat::FromZ(pivot->zAngle()) : Enemy::MuzzleRotation();
}

} // namespace tf
