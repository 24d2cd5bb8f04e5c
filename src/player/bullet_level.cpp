/*
 * Turns a firing pattern into live bullets: Spread places bullet k between 0 and 1, and Init
 * derives its offset, lean and spin from that one number.
 */
#include "player/bullet_level.h"

#include <algorithm>

#include "player/bullet.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "save/serialization_management.h"

namespace tf {

float BulletLevel::Spread(int32_t k) const {
  if (randomize) return Random::Value();
  // With five bullets, k = 1 gives 0.25. The max avoids dividing by zero for a single bullet,
  // which lands at 0, the first edge.
  return float(k) / float(std::max(int32_t{1}, amount - 1));
}

std::vector<Bullet*> BulletLevel::Init(Vec2 position, Quat rotation, bool enableHealth, bool playerOnly) const {
  std::vector<Bullet*> bullets;
  if (amount <= 0) return bullets;
  const GameObject* original = bulletTemplate.Get();
  if (!original) {
    Log::Error("BulletLevel: the pattern has no bullet template (expected a template object with a Bullet)");
    return bullets;
  }
  // Checked once before the loop, which uses each clone's Bullet without testing it.
  if (!original->GetComponent<Bullet>()) {
    Log::Error("BulletLevel: template '{}' has no Bullet component", original->name());
    return bullets;
  }
  bullets.reserve(size_t(amount));
  for (int32_t k = 0; k < amount; ++k) {
    float t = Clamp01(Spread(k));
    Vec2 p = position + Vec2{1, 0} * Lerp(-positionOffset, positionOffset, t);
    // Positive angles turn counter-clockwise: the first bullet leans left, the last right.
    Quat r = Quat::FromZ(-Lerp(-angleOffset, angleOffset, t)) * rotation;
    GameObject* clone = Instantiate(*original, Vec3(p, 0), r);
    Bullet* b = clone->GetComponent<Bullet>();
    b->rotate = Lerp(-angle, angle, t);
    // `enableHealth` can only add hit points, never remove the template's, whereas `playerOnly`
    // replaces the template's value.
    b->useHealth = b->useHealth || enableHealth;
    b->playerOnly = playerOnly;
    b->speed = speed * SerializationManagement::speed;
    bullets.push_back(b);
  }
  return bullets;
}

} // namespace tf
