#pragma once
// A headless engine with the level runtime, the shipped assets and a save store in a fresh
// folder: what `treadfire --headless --level N` runs, without a window or a renderer.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "core/level_test_support.h"
#include "levels/level_runner.h"
#include "levels/level_setup.h"
#include "runtime/core/engine.h"
#include "support/collected_log.h"
#include "runtime/core/paths.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf::test {

inline std::filesystem::path ShippedAssets() { return std::filesystem::path(TREADFIRE_SOURCE_DIR) / "assets"; }

/// One level run in its own engine and save folder.
class LevelRun {
public:
  explicit LevelRun(uint64_t seed, const std::filesystem::path& dataDir) : engine_(EngineConfig{.headless = true, .seed = seed}) {
    Paths::SetDataDir(dataDir);
    Paths::SetAssetsDir(ShippedAssets());
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
    InstallLevelRuntime(engine_, ShippedAssets(), false);
  }
  ~LevelRun() { SaveSystem::Unload(); }

  RunReport Run(const LevelRunOptions& options, long maxFrames) {
    bool loaded = false;
    RunReport r = RunLevelHeadless(engine_, options, maxFrames, &loaded);
    EXPECT_TRUE(loaded);
    return r;
  }
  Engine& engine() { return engine_; }

private:
  Engine engine_;
};

class LevelRunTest : public ::testing::Test, protected CollectedLog {
protected:
  ScratchDir dir;
};

} // namespace tf::test
