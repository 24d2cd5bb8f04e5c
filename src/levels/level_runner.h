#pragma once
// Runs a level headless, frame by frame (1/60 s), for tests and benchmarks: the engine must have
// the level runtime (level_setup.h) and an open save store.
//
//   Engine engine(EngineConfig{.headless = true, .seed = 7});
//   InstallLevelRuntime(engine, assets, false);
//   RunReport r = RunLevelHeadless(engine, {.level = 0, .bot = true, .endWhenOver = true}, 7200);
#include "levels/level_run.h"
#include "levels/run_report.h"

namespace tf {

class Engine;

/// Adds the run system, chooses and loads the level's scene, and runs frames until the engine
/// quits (with endWhenOver: the run is over) or `maxFrames` have run. Returns the run's facts.
/// False in `loaded` (and a report of 0 frames) when the scene could not be loaded.
RunReport RunLevelHeadless(Engine& engine, const LevelRunOptions& options, long maxFrames, bool* loaded = nullptr);

} // namespace tf
