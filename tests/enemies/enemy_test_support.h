#pragma once
// Helpers of the enemy tests: a save store in a fresh folder, a level controller with a camera
// and (when asked) the player's tank, and enemies built in code as their templates build them.
#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

#include "core/game_management.h"
#include "enemies/enemy.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/render/camera.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"

namespace tf::test {

class EnemyKindsTest : public EngineTest {
protected:
  EnemyKindsTest() {
    std::string pattern = (std::filesystem::temp_directory_path() / "treadfire-enemies-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dataDir = pattern;
    Paths::SetDataDir(dataDir);
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
  }
  ~EnemyKindsTest() override {
    SaveSystem::Unload();
    std::error_code ignored;
    std::filesystem::remove_all(dataDir, ignored);
  }

  /// A camera and a level controller; with `withTank` the controller creates a tank (1000 health,
  /// a hidden shield child "Shield") at `tankAt`.
  GameManagement* MakeRun(bool withTank = true, Vec3 tankAt = {0, -8, 0}) {
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag("MainCamera");
    cameraObject->transform().SetPosition({0, 0, -10});
    cameraObject->AddComponent<Camera>();
    GameObject* object = engine.CreateObject("Level");
    object->SetActive(false);
    auto* run = object->AddComponent<GameManagement>();
    run->playerPosition = tankAt;
    if (withTank) {
      GameObject* tank = engine.CreateTemplate("Tank");
      tank->SetTag(std::string(tags::Player));
      tank->AddComponent<HealthHandler>()->maxHealth = 1000;
      Player* player = tank->AddComponent<Player>();
      GameObject* shield = engine.CreateObject("Shield");
      shield->transform().SetParent(&tank->transform());
      shield->SetActive(false);
      player->shelter = shield;
      run->tankTemplates = {Ref<GameObject>(tank)};
    }
    object->SetActive(true);
    return run;
  }

  /// An enemy of kind E as the templates make one: tag "Enemy", a kinematic body, health, speed
  /// fixed at `speed`. `configure(E&)` runs before the object is shown.
  template <typename E, typename Configure>
  E* MakeEnemy(int health, Vec3 at, float speed, Configure&& configure) {
    GameObject* o = engine.CreateObject("enemy");
    o->SetActive(false);
    o->transform().SetPosition(at);
    o->SetTag(std::string(tags::Enemy));
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<HealthHandler>()->maxHealth = health;
    E* e = o->AddComponent<E>();
    e->minSpeed = e->maxSpeed = speed;
    configure(*e);
    o->SetActive(true);
    return e;
  }
  template <typename E> E* MakeEnemy(int health, Vec3 at, float speed) {
    return MakeEnemy<E>(health, at, speed, [](E&) {});
  }

  static int Health(const Component& c) { return c.gameObject().GetComponent<HealthHandler>()->CurrentHealth(); }

  std::filesystem::path dataDir;
};

} // namespace tf::test
