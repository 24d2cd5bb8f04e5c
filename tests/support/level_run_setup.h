#pragma once
// `LevelRunSetup`: a level run set up in process as `treadfire --headless --level N` sets it up
// (without the command line and the log): a headless engine with the level runtime over the
// shipped assets, and an open save store in a data folder. The level-run tests and the level
// benchmarks and bench tools all start from it.
//
//   ScratchDir data;
//   {
//     LevelRunSetup run(data.path(), /*seed=*/7);
//     RenderSystem* renderer = run.AddRenderer();        // only where frames are drawn
//     RunReport r = RunLevelHeadless(run.engine, {.level = 0, .bot = true, .endWhenOver = true}, 150 * 60);
//   }                                                   // the store is written and closed here
#include <cstdint>
#include <filesystem>
#include <memory>

#include "levels/level_setup.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "runtime/render/render_system.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf::test {

/// The assets folder of this checkout.
inline std::filesystem::path ShippedAssets() { return std::filesystem::path(TREADFIRE_SOURCE_DIR) / "assets"; }

/// One level run's engine, its data folder `dataDir` (which the caller owns) and its save store:
/// open from construction until destruction, when its waiting saves are written. One at a time
/// (the save store and the folders are process-wide).
class LevelRunSetup {
public:
  LevelRunSetup(const std::filesystem::path& dataDir, uint64_t seed)
      : engine(EngineConfig{.headless = true, .seed = seed}) {
    Paths::SetDataDir(dataDir);
    Paths::SetAssetsDir(ShippedAssets());
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
    InstallLevelRuntime(engine, ShippedAssets(), false);
  }
  ~LevelRunSetup() { SaveSystem::Unload(); }
  LevelRunSetup(const LevelRunSetup&) = delete;
  LevelRunSetup& operator=(const LevelRunSetup&) = delete;

  /// A renderer of the phone's 540 x 1080 picture, as the window build draws; owned by the engine.
  RenderSystem* AddRenderer() { return engine.Add(std::make_unique<RenderSystem>(540, 1080)); }

  Engine engine;
};

} // namespace tf::test
