// A whole level run: level 0 played by the autoplay bot, headless, from an empty save to the win
// (about 90 s of game time), with everything a run loads (sprites, sounds, the data files).
// Targets: under 1 s of wall time and under 150 MB of memory (counters "peak_MB", "game_s").
// The same run three more ways: by the built executable as a player starts it (`treadfire
// --headless --level 0 --bot`, no screenshots; target under 0.5 s of wall time, saves written as
// the game writes them), and in process with every frame drawn (the software renderer's share of
// a level, "ms_per_frame"). And the first load of a level scene with its first drawn frame, from
// freshly registered art (target under 25 ms).
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fcntl.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>
#include <string>

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include "levels/level_runner.h"
#include "levels/level_setup.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/render/render_system.h"
#include "save/background_saving.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/build_paths.h"
#include "support/level_run_setup.h"
#include "support/scratch_dir.h"

namespace tf {
namespace {

using test::LevelRunSetup;
using test::ScratchDir;
using test::ShippedAssets;

double PeakMegabytes() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return double(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void LevelZeroWithTheBot(benchmark::State& state) {
  Log::SetQuiet(true);
  RunReport last;
  for (auto _ : state) {
    ScratchDir data("treadfire-bench");
    LevelRunSetup run(data.path(), 7);
    last = RunLevelHeadless(run.engine, {.level = 0, .bot = true, .endWhenOver = true}, 150 * 60);
  }
  state.counters["game_s"] = last.seconds;
  state.counters["frames"] = double(last.frames);
  state.counters["won"] = last.result == "won" ? 1 : 0;
  state.counters["kills"] = last.kills;
  state.counters["peak_MB"] = PeakMegabytes();
  Log::SetQuiet(false);
}
BENCHMARK(LevelZeroWithTheBot)->Unit(benchmark::kMillisecond)->Iterations(3);

// Every frame of the run drawn into a 540 x 1080 picture, as the window build draws them.
void LevelZeroWithTheBotDrawn(benchmark::State& state) {
  Log::SetQuiet(true);
  RunReport last;
  double drawnFrames = 0;
  const auto start = std::chrono::steady_clock::now();
  for (auto _ : state) {
    ScratchDir data("treadfire-bench");
    LevelRunSetup run(data.path(), 7);
    run.AddRenderer();
    last = RunLevelHeadless(run.engine, {.level = 0, .bot = true, .endWhenOver = true}, 150 * 60);
    drawnFrames += double(last.frames);
  }
  const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  state.counters["frames"] = double(last.frames);
  state.counters["won"] = last.result == "won" ? 1 : 0;
  state.counters["ms_per_frame"] = drawnFrames > 0 ? ms / drawnFrames : 0;  // game and drawing, wall time
  Log::SetQuiet(false);
}
BENCHMARK(LevelZeroWithTheBotDrawn)->Unit(benchmark::kMillisecond)->Iterations(2);

// The built game itself, started as a process for each iteration (start-up, the run, the report
// written, the exit): wall time, since that is what a player or CI waits for.
void LevelZeroExecutable(benchmark::State& state) {
  const std::string assets = ShippedAssets().string();
  for (auto _ : state) {
    ScratchDir data("treadfire-bench");
    const std::string dataDir = data.path().string(), report = (data.path() / "report.json").string();
    std::vector<std::string> args{tf::test::GameExecutable().string(), "--headless", "--level", "0",       "--bot",   "--seed", "7",
                                  "--data-dir",         dataDir,      "--assets", assets, "--report", report};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t quiet;
    posix_spawn_file_actions_init(&quiet);
    posix_spawn_file_actions_addopen(&quiet, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&quiet, 2, "/dev/null", O_WRONLY, 0);
    pid_t pid = 0;
    int status = -1;
    if (posix_spawn(&pid, argv[0], &quiet, nullptr, argv.data(), environ) == 0) waitpid(pid, &status, 0);
    posix_spawn_file_actions_destroy(&quiet);
    const bool ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && std::filesystem::exists(report);
    if (!ok) {
      state.SkipWithError("the game did not finish its level-0 run (see treadfire --headless --level 0 --bot)");
      break;
    }
  }
}
BENCHMARK(LevelZeroExecutable)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

// Art is registered afresh for every iteration (outside the timing), so every load is a first
// load: the pictures made on first use are made inside the timing. `/saves:0` writes the store's
// saves on the calling thread, with their fsyncs (the library's default, as tests use it);
// `/saves:1` on the writer thread, as the game writes them (game_setup.cpp): the game's figure.
void FirstLevelSceneLoad(benchmark::State& state) {
  const bool writerThread = state.range(0) != 0;
  Log::SetQuiet(true);
  const std::filesystem::path assets = ShippedAssets();
  ScratchDir data("treadfire-bench");
  Paths::SetDataDir(data.path());
  Paths::SetAssetsDir(assets);
  for (auto _ : state) {
    state.PauseTiming();
    Assets::Clear();
    SaveSystem::Unload();
    SaveSystem::Initialize(SerializationManagement::dataFile);
    auto engine = std::make_unique<Engine>(EngineConfig{.headless = true, .seed = 7});
    if (writerThread) InstallBackgroundSaving(*engine);
    InstallLevelRuntime(*engine, assets, false);
    RenderSystem* renderer = engine->Add(std::make_unique<RenderSystem>(540, 1080));
    state.ResumeTiming();
    bool loaded = false;
    RunLevelHeadless(*engine, {.level = 0}, 1, &loaded);
    benchmark::DoNotOptimize(renderer->frame().pixels.data());
    state.PauseTiming();
    if (!loaded) state.SkipWithError("the level scene did not load");
    engine.reset();
    SaveSystem::Unload();
    state.ResumeTiming();
  }
  Log::SetQuiet(false);
}
BENCHMARK(FirstLevelSceneLoad)->ArgName("saves")->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);

} // namespace
} // namespace tf

BENCHMARK_MAIN();
