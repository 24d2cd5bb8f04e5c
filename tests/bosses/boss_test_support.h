#pragma once
// Helpers of the boss tests: a boss stage run (camera, controller, background, an empty castle,
// the tank), bosses built in code as the scenes build them, and the tank's bullets.
#include "bosses/big_laser.h"
#include "bosses/boss.h"
#include "bosses/twin_boss.h"
#include "levelrun/boss_stage_management.h"
#include "enemies/castle.h"
#include "enemies/enemy_test_support.h"
#include "player/bullet.h"
#include "runtime/physics/collider.h"

namespace tf::test {

class BossStageTest : public EnemyKindsTest {
protected:
  /// A boss stage run with a tank at `tankAt`, a background at the origin and a castle without
  /// defenders; `configure` runs on the controller before it is created.
  template <typename Configure> BossStageManagement* MakeStage(Vec3 tankAt, Configure&& configure) {
    RunBuilder build(engine);
    background = &engine.CreateObject("Background")->transform();
    GameObject* castleObject = engine.CreateObject("Castle", &*background);
    castleObject->transform().SetLocalPosition({0, 60, 0});
    castle = castleObject->AddComponent<Castle>();
    build.TankTemplate({.maxHealth = 1000, .shield = true});
    return build.Controller<BossStageManagement>("Level", [&](BossStageManagement& stage) {
      stage.playerPosition = tankAt;
      stage.background = background;
      stage.castle = castle;
      stage.startDelay = 0.1f;
      configure(stage);
    });
  }
  BossStageManagement* MakeStage(Vec3 tankAt = {0, -12, 0}) {
    return MakeStage(tankAt, [](BossStageManagement&) {});
  }

  /// A boss of kind B as the scenes make one: tag "Enemy", a kinematic body, a solid box, health.
  /// `configure(B&)` runs before it is shown.
  template <typename B, typename Configure> B* MakeBoss(int health, Vec3 at, Configure&& configure, Transform* parent = nullptr) {
    GameObject* o = engine.CreateObject("boss", parent);
    o->SetShown(false);
    o->transform().SetPosition(at);
    o->SetTag(std::string(tags::Enemy));
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<BoxCollider>()->size = {3, 3};
    o->AddComponent<HealthHandler>()->maxHealth = health;
    B* b = o->AddComponent<B>();
    configure(*b);
    o->SetShown(true);
    return b;
  }
  template <typename B> B* MakeBoss(int health, Vec3 at) {
    return MakeBoss<B>(health, at, [](B&) {});
  }

  /// A bullet flying up the screen (the player's) or down (an enemy's) at `at`, standing still.
  Bullet* BulletAt(Vec3 at, bool up, int damage) {
    GameObject* o = engine.CreateObject("bullet");
    o->SetShown(false);
    o->SetTag(std::string(tags::Bullet));
    o->transform().SetPosition(at);
    o->transform().SetRotation(Quat::FromZ(up ? 0.0f : 180.0f));
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    Bullet* b = o->AddComponent<Bullet>();
    b->damage = damage;
    b->speed = 0;
    o->SetShown(true);
    return b;
  }
  /// Something tagged `tag` with a trigger, at `at`.
  GameObject* TaggedAt(Vec3 at, std::string_view tag) {
    GameObject* o = engine.CreateObject(std::string(tag));
    o->SetShown(false);
    o->SetTag(std::string(tag));
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    o->SetShown(true);
    return o;
  }
  static void Kill(Component& c) { c.gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0); }

  Ref<Transform> background;
  Castle* castle = nullptr;
};

} // namespace tf::test
