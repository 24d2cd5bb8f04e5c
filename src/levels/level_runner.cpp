/*
 * Drives a level at a fixed step without a window loop, then collects the facts of the run.
 */
#include "levels/level_runner.h"

#include <memory>

#include "runtime/core/engine.h"

namespace tf {

RunReport RunLevelHeadless(Engine& engine, const LevelRunOptions& options, long maxFrames, bool* loaded) {
  LevelRunSystem* run = engine.Get<LevelRunSystem>();
  // A run system already on the engine is reused with its own options; `options` then still
  // chooses the level.
  if (!run) run = engine.Add(std::make_unique<LevelRunSystem>(options));
  std::string scene = PrepareLevelRun(options);
  bool ok = engine.LoadSceneNow(scene);
  if (loaded) *loaded = ok;
  if (!ok) return CollectRunReport(engine, 0);
  long frames = 0;
  while (!engine.quitRequested() && frames < maxFrames) {
    engine.Frame(1.0f / 60.0f);
    ++frames;
  }
  return CollectRunReport(engine, frames);
}

} // namespace tf
