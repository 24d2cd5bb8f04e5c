#include "app/run_loop.h"

#include "app/game_setup.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace tf {

int RunGame(const Options& options) {
  Engine engine(EngineConfig{.headless = options.headless, .seed = options.seed});
  SetUpRun(engine, options);
  std::string first = options.scene.value_or("Preload");
  if (!engine.LoadSceneNow(first)) return 2;
  long frame = 0;
  while (!engine.quitRequested() && (!options.frames || frame < *options.frames)) {
    engine.Frame(1.0f / 60.0f);
    ++frame;
  }
  Log::Info("Ran {} frames", frame);
  return 0;
}

} // namespace tf
