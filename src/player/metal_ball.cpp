#include "player/metal_ball.h"

#include <cmath>

#include "player/health_handler.h"
#include "player/i_enemy.h"
#include "player/player.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"

namespace tf {

TF_REGISTER_COMPONENT(MetalBall)

Vec3 SlerpPoints(Vec3 a, Vec3 b, float t) {
  t = Clamp01(t);
  const float la = a.Length(), lb = b.Length();
  const float length = Lerp(la, lb, t);
  if (la < 1e-6f || lb < 1e-6f) return Vec3::Lerp(a, b, t);
  const Vec3 na = a / la, nb = b / lb;
  const float cosAngle = Clamp(Vec3::Dot(na, nb), -1, 1);
  const float angle = std::acos(cosAngle);
  if (angle < 1e-4f) return Vec3::Lerp(na, nb, t).Normalized() * length;
  // Turn na toward nb about their common normal; opposite directions turn about z (the game is
  // flat), or about y when they lie along z.
  Vec3 axis = Vec3::Cross(na, nb);
  if (axis.Length() < 1e-6f) {
    axis = Vec3::Cross(na, {0, 0, 1});
    if (axis.Length() < 1e-6f) axis = {0, 1, 0};
    axis = Vec3::Cross(axis, na);
  }
  axis = axis.Normalized();
  const float turn = angle * t;
  // Rodrigues' rotation of na about the unit axis, which is perpendicular to na.
  const Vec3 rotated = na * std::cos(turn) + Vec3::Cross(axis, na) * std::sin(turn);
  return rotated.Normalized() * length;
}

void MetalBall::OnCreate() {
  owner = gameObject().GetComponentInParent<Player>(true);
  t = 0;
  sign = 1;
}

void MetalBall::FixedUpdate() {
  const Transform* a = point0.Get();
  const Transform* b = point1.Get();
  if (a && b) transform().SetPosition(SlerpPoints(a->position(), b->position(), t));
  t += speed * Time::fixedDeltaTime() * sign;
  if (t > 1)
    sign = -1;
  else if (t < 0)
    sign = 1;
}

void MetalBall::OnOverlapBegin(Collider& other) {
  const Player* tank = owner.Get();
  if (!tank) return;
  // Tower rockets join these targets when the towers exist.
  if (!other.gameObject().GetComponent<IEnemy>()) return;
  HealthHandler* health = other.gameObject().GetComponent<HealthHandler>();
  if (health) health->SetCurrentHealth(health->CurrentHealth() - tank->bulletDamage);
}

} // namespace tf
