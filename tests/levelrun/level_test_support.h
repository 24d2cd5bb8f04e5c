#pragma once
// Helpers of the level-run tests: a save store in a fresh temporary folder (SaveStoreTest), and a
// level controller built in code with its panels, labels, bars and a tank template.
#include <memory>
#include <string>

#include "levelrun/game_management.h"
#include "player/health_handler.h"
#include "player/player.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/core/time.h"
#include "runtime/render/camera.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/engine_harness.h"
#include "support/run_builder.h"
#include "support/save_store_test.h"

namespace tf::test {

/// The pieces of a controller built in code (everything a scene file would give it).
struct RunScene {
  GameManagement* controller = nullptr;
  Camera* camera = nullptr;
  GameObject* losePanel = nullptr;
  GameObject* pausePanel = nullptr;
  GameObject* congratulationsPanel = nullptr;
  GameObject* timerPanel = nullptr;
  GameObject* repairPanel = nullptr;
  Slider* healthbar = nullptr;
  Slider* volumeSlider = nullptr;
  Text* timerText = nullptr;
  Text* levelText = nullptr;
  Text* coinsText = nullptr;
  SoundPlayer* music = nullptr;
  GameObject* tankTemplate = nullptr;
};

/// Builds a camera, the panels, and a controller of type C (GameManagement or a subclass) on an
/// object that is shown only after `configure` has set its fields, as a scene file would.
template <typename C, typename Configure>
RunScene BuildRunScene(Engine& engine, Configure&& configure) {
  RunScene s;
  RunBuilder build(engine);
  s.camera = build.camera();

  auto panel = [&](const char* name, bool visible) {
    GameObject* o = engine.CreateObject(name);
    o->SetShown(visible);
    return o;
  };
  s.losePanel = panel("Lose Panel", false);
  s.pausePanel = panel("Pause Panel", false);
  s.congratulationsPanel = panel("Congratulations Panel", false);
  s.timerPanel = panel("Timer Panel", true);
  s.repairPanel = panel("Repair Panel", false);
  s.healthbar = engine.CreateObject("Health Bar")->AddComponent<Slider>();
  s.volumeSlider = engine.CreateObject("Volume Slider")->AddComponent<Slider>();
  s.timerText = engine.CreateObject("Timer Text")->AddComponent<Text>();
  s.levelText = engine.CreateObject("Level Text")->AddComponent<Text>();
  s.coinsText = engine.CreateObject("Coins Text")->AddComponent<Text>();

  s.tankTemplate = build.TankTemplate({.name = "Tank 0"});

  s.controller = build.Controller<C>("Level Controller", [&](C& controller) {
    controller.losePanel = s.losePanel;
    controller.pausePanel = s.pausePanel;
    controller.congratulationsPanel = s.congratulationsPanel;
    controller.timerPanel = s.timerPanel;
    controller.repairPanel = s.repairPanel;
    controller.healthbar = s.healthbar;
    controller.volumeSlider = s.volumeSlider;
    controller.timerText = s.timerText;
    controller.levelTexts = {Ref<Text>(s.levelText)};
    controller.coins.textes = {Ref<Text>(s.coinsText)};
    configure(controller);
  }, /*music=*/true);
  s.music = s.controller->gameObject().GetComponent<SoundPlayer>();
  return s;
}

} // namespace tf::test
