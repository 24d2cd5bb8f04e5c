#pragma once
// `RunBuilder`: a level run built in code the way a level scene builds it, for the tests of the run
// and of what lives in it (enemies, bosses): the main camera, the tank templates the controller
// clones the player's tank from, and the controller on an object that is shown only once its
// fields are set (so its OnCreate sees them, as with a scene file).
//
//   RunBuilder build(engine);                                 // "Main Camera"
//   build.TankTemplate({.maxHealth = 1000, .shield = true});
//   auto* run = build.Controller<GameManagement>("Level", [&](GameManagement& c) { c.playerPosition = at; });
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/player.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/render/camera.h"

namespace tf::test {

/// A tank template: tag "Player", a health handler and the player's component.
struct TankTemplateOptions {
  std::string name = "Tank";
  std::optional<int32_t> maxHealth;  // the health handler's own default when absent
  bool shield = false;               // a hidden child "Shield", the player's shelter
};

class RunBuilder {
public:
  /// Makes the main camera: "Main Camera", tagged "Camera", 10 units before the field.
  explicit RunBuilder(Engine& engine) : engine_(engine) {
    GameObject* cameraObject = engine.CreateObject("Main Camera");
    cameraObject->SetTag("Camera");
    cameraObject->transform().SetPosition({0, 0, -10});
    camera_ = cameraObject->AddComponent<Camera>();
  }

  Camera* camera() const { return camera_; }

  /// A tank template in the template store; every one made is a tank template of the controller.
  GameObject* TankTemplate(const TankTemplateOptions& options = {}) {
    GameObject* tank = engine_.CreateTemplate(options.name);
    tank->SetTag(std::string(tags::Player));
    auto* health = tank->AddComponent<HealthHandler>();
    if (options.maxHealth) health->maxHealth = *options.maxHealth;
    Player* player = tank->AddComponent<Player>();
    if (options.shield) {
      GameObject* shield = engine_.CreateObject("Shield");
      shield->transform().SetParent(&tank->transform());
      shield->SetShown(false);
      player->shelter = shield;
    }
    tanks_.emplace_back(tank);
    return tank;
  }

  /// The controller C (GameManagement or a subclass) on a new object `name`, given the tank
  /// templates made so far; `configure(C&)` sets the rest before the object is shown. With
  /// `music`, the object first gets a looping sound source, as the level scenes' controller has.
  template <typename C, typename Configure>
  C* Controller(const std::string& name, Configure&& configure, bool music = false) {
    GameObject* object = engine_.CreateObject(name);
    object->SetShown(false);
    if (music) object->AddComponent<SoundPlayer>()->loop = true;
    C* controller = object->AddComponent<C>();
    controller->tankTemplates = tanks_;
    configure(*controller);
    object->SetShown(true);
    return controller;
  }

private:
  Engine& engine_;
  Camera* camera_ = nullptr;
  std::vector<Ref<GameObject>> tanks_;
};

} // namespace tf::test
