#pragma once
// Helpers of the hazard tests: things that touch a hazard (built as the templates build them) and
// the player's shots.
#include "enemy_test_support.h"
#include "player/bullet.h"
#include "player/bullet_level.h"
#include "runtime/physics/collider.h"

namespace tf::test {

class HazardTest : public EnemyKindsTest {
protected:
  /// A bullet template (no sprite, a kinematic body, and a trigger unless `touches` is false:
  /// bullets fired on one spot would otherwise stop each other).
  GameObject* BulletTemplate(const char* name = "shot", int damage = 10, bool touches = true) {
    GameObject* t = engine.CreateTemplate(name);
    t->SetTag("Bullet");
    t->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    if (touches) t->AddComponent<CircleCollider>()->isTrigger = true;
    t->AddComponent<Bullet>()->damage = damage;
    return t;
  }
  /// One bullet of the player's (fired up the screen) at `from`, moving at `speed`.
  Bullet* PlayerShot(Vec2 from, int damage, float speed = 0) {
    BulletLevel shot;
    shot.bulletTemplate = BulletTemplate("player shot", damage);
    shot.speed = speed;
    return shot.Init(from, Quat::Identity(), false, false).front();
  }
  /// One bullet of the enemies' (fired down the screen) at `from`.
  Bullet* EnemyShot(Vec2 from, int damage) {
    BulletLevel shot;
    shot.bulletTemplate = BulletTemplate("enemy shot", damage);
    shot.speed = 0;
    return shot.Init(from, Quat::FromZ(180), false, false).front();
  }
  /// Gives the tank a solid capsule as the tank templates do.
  static void GiveTankABody(Player& tank) {
    GameObject& o = tank.gameObject();
    if (!o.GetComponent<Rigidbody>()) o.AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o.AddComponent<CircleCollider>()->radius = 0.6f;
  }
};

} // namespace tf::test
