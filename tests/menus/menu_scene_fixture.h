#pragma once
// A headless engine with the shipped scenes and a save store in a fresh folder: a test opens one
// menu scene (LoadSceneNow) and presses its operations as the buttons would.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelrun/level_test_support.h"
#include "levels/level_setup.h"
#include "menus/art/menu_art.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/collected_log.h"
#include "support/shipped_assets.h"

namespace tf::test {

class MenuSceneTest : public ::testing::Test, protected CollectedLog {
protected:
  MenuSceneTest() : engine(EngineConfig{.headless = true, .seed = 1}) {
    Paths::SetDataDir(dir.path());
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
    InstallLevelRuntime(engine, ShippedAssets(), false);
    RegisterMenuArt();
  }
  ~MenuSceneTest() override { SaveSystem::Unload(); }

  void Open(const std::string& scene) {
    ASSERT_TRUE(engine.LoadSceneNow(scene));
    Step(2);
  }
  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) engine.Frame(1.0f / 60.0f);
  }
  void StepSeconds(float seconds) { Step(int(seconds * 60 + 0.5f)); }
  template <typename T> T* Find() { return engine.FindFirst<T>(); }
  GameObject* Object(const std::string& name) { return engine.FindObject(name); }
  const std::string& Scene() { return engine.activeScene().name(); }

  ScratchDir dir;
  Engine engine;
};

} // namespace tf::test
