#pragma once
// Helpers of the enemy tests: a save store in a fresh folder, a level controller with a camera
// and (when asked) the player's tank, and enemies built in code as their templates build them.
#include <string>
#include <utility>

#include "levelrun/game_management.h"
#include "enemies/enemy.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/physics/rigidbody.h"
#include "support/run_builder.h"
#include "support/save_store_test.h"
#include "timeline/event_manager.h"

namespace tf::test {

/// An enemy of kind E as the templates make one: tag "Enemy", a kinematic body, health, speed
/// fixed at `speed`. `configure(E&)` runs before the object is shown.
template <typename E, typename Configure>
E* BuildEnemy(Engine& engine, int health, Vec3 at, float speed, Configure&& configure) {
  GameObject* o = engine.CreateObject("enemy");
  o->SetShown(false);
  o->transform().SetPosition(at);
  o->SetTag(std::string(tags::Enemy));
  o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
  o->AddComponent<HealthHandler>()->maxHealth = health;
  E* e = o->AddComponent<E>();
  e->minSpeed = e->maxSpeed = speed;
  configure(*e);
  o->SetShown(true);
  return e;
}

class EnemyKindsTest : public SaveStoreTest {
protected:
  EnemyKindsTest() : SaveStoreTest("treadfire-enemies") {}

  /// A camera and a level controller; with `withTank` the controller creates a tank (1000 health,
  /// a hidden shield child "Shield") at `tankAt`.
  GameManagement* MakeRun(bool withTank = true, Vec3 tankAt = {0, -8, 0}) {
    RunBuilder build(engine);
    if (withTank) build.TankTemplate({.maxHealth = 1000, .shield = true});
    return build.Controller<GameManagement>("Level", [&](GameManagement& run) { run.playerPosition = tankAt; });
  }

  /// BuildEnemy in this test's engine.
  template <typename E, typename Configure>
  E* MakeEnemy(int health, Vec3 at, float speed, Configure&& configure) {
    return BuildEnemy<E>(engine, health, at, speed, std::forward<Configure>(configure));
  }
  template <typename E> E* MakeEnemy(int health, Vec3 at, float speed) {
    return MakeEnemy<E>(health, at, speed, [](E&) {});
  }

  static int Health(const Component& c) { return c.gameObject().GetComponent<HealthHandler>()->CurrentHealth(); }
};

} // namespace tf::test
