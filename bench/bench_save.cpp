// Saving and loading a store of 100 pairs (target: each under 1 ms). Saving includes the crash-safe
// replacement: temporary file, flush to disk, backup link, rename, folder flush.
// And the longest frame of a level-0 bot run while every save takes 50 ms, as on a slow or busy
// disk: with the writer thread the frames never wait for the disk (target: under 5 ms).
#include <algorithm>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>

#include <benchmark/benchmark.h>

#include "levels/level_run.h"
#include "levels/level_setup.h"
#include "levels/run_report.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "save/background_saving.h"
#include "save/save_file_format.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "save/serializator_binary.h"
#include "support/scratch_dir.h"

namespace {

namespace fs = std::filesystem;

/// A data folder holding a saved store of 100 typical pairs, removed at the end.
class HundredPairStore {
public:
  HundredPairStore() {
    tf::Log::SetQuiet(true);
    tf::Paths::SetDataDir(dir_.path());
    tf::SaveSystem::Unload();
    tf::SaveSystem::Initialize("Data1");
    for (int i = 0; i < 40; ++i) tf::SaveSystem::SetInt("Max Score " + std::to_string(i), 1000 + 37 * i);
    for (int i = 0; i < 16; ++i) tf::SaveSystem::SetInt("Upgrade Level " + std::to_string(i), i % 11);
    for (int i = 0; i < 16; ++i) tf::SaveSystem::SetBool("Owned Tank " + std::to_string(i), i % 3 == 0);
    for (int i = 0; i < 24; ++i) tf::SaveSystem::SetInt("Special Attack " + std::to_string(i), i);
    tf::SaveSystem::SetInt("Gold", 123456);
    tf::SaveSystem::SetFloat("Volume", 0.75f);
    tf::SaveSystem::SetInt("Total Score", 99999);
    tf::SaveSystem::SetString("Personalize", "non");
    tf::SaveSystem::SaveToDisk();
  }
  ~HundredPairStore() { tf::SaveSystem::Unload(); }
  fs::path file() const { return dir_.path() / "Data1"; }

private:
  tf::test::ScratchDir dir_{"treadfire-bench"};
};

void BM_SaveToDisk100Pairs(benchmark::State& state) {
  HundredPairStore store;
  if (tf::SaveSystem::data()->items().size() != 100) state.SkipWithError("the store does not hold 100 pairs");
  int32_t gold = 0;
  for (auto _ : state) {
    tf::SaveSystem::SetInt("Gold", ++gold);
    tf::SaveSystem::SaveToDisk();
  }
}
BENCHMARK(BM_SaveToDisk100Pairs)->Unit(benchmark::kMicrosecond);

void BM_LoadFromDisk100Pairs(benchmark::State& state) {
  HundredPairStore store;
  for (auto _ : state) {
    tf::DataState loaded = tf::SerializatorBinary::LoadBinary(store.file());
    benchmark::DoNotOptimize(loaded);
  }
}
BENCHMARK(BM_LoadFromDisk100Pairs)->Unit(benchmark::kMicrosecond);

void BM_Encode100Pairs(benchmark::State& state) {
  HundredPairStore store;
  for (auto _ : state) {
    auto bytes = tf::EncodeSaveFile(*tf::SaveSystem::data());
    benchmark::DoNotOptimize(bytes);
  }
}
BENCHMARK(BM_Encode100Pairs)->Unit(benchmark::kMicrosecond);

void BM_Decode100Pairs(benchmark::State& state) {
  HundredPairStore store;
  const auto bytes = tf::EncodeSaveFile(*tf::SaveSystem::data());
  for (auto _ : state) {
    tf::DataState decoded = tf::DecodeSaveFile(bytes);
    benchmark::DoNotOptimize(decoded);
  }
}
BENCHMARK(BM_Decode100Pairs)->Unit(benchmark::kMicrosecond);

// First arg 0: the saves written on the main thread after the frame that asked for them (as the
// browser build does, and as every save was written before the writer thread); 1: the game's
// writer thread. Second arg: the milliseconds each save sleeps before it writes (50: the slow
// disk of the target; 0: this machine's disk as it is). The frame times are wall times of
// Engine::Frame (with the main thread's write, for arg 0); "longest_frame_at" is that frame's
// number, "frames_over_5ms" how many frames missed the target (on a busy machine a frame now and
// then is held up by the scheduler, not by the disk), "saves" the files written (the writer
// merges the saves asked for while it writes).
void LevelZeroLongestFrameOnASlowDisk(benchmark::State& state) {
  const bool writerThread = state.range(0) == 1;
  const auto slowDisk = std::chrono::milliseconds(state.range(1));
  tf::Log::SetQuiet(true);
  std::atomic<int> saves = 0;
  tf::Log::SetSink([&saves](std::string_view, std::string_view message) {
    if (message.starts_with("[SaveGame] --> Save game data")) ++saves;
  });
  const fs::path assets = fs::path(TREADFIRE_SOURCE_DIR) / "assets";
  double longest = 0;
  long frames = 0, longestAt = 0, slowFrames = 0;
  bool won = false;
  for (auto _ : state) {
    const tf::test::ScratchDir folder("treadfire-bench");
    const fs::path& data = folder.path();
    saves = 0;
    longest = 0;
    slowFrames = 0;
    {
      tf::Engine engine(tf::EngineConfig{.headless = true, .seed = 7});
      tf::Paths::SetDataDir(data);
      tf::Paths::SetAssetsDir(assets);
      tf::SaveSystem::Unload();
      tf::SaveSystem::Initialize(tf::SerializationManagement::dataFile);
      if (writerThread)
        tf::InstallBackgroundSaving(engine, slowDisk);
      else
        tf::SaveSystem::StartWriter(tf::SaveWriter::Mode::AfterFrame, slowDisk);
      tf::InstallLevelRuntime(engine, assets, false);
      const tf::LevelRunOptions options{.level = 0, .bot = true, .endWhenOver = true};
      engine.Add(std::make_unique<tf::LevelRunSystem>(options));
      if (!engine.LoadSceneNow(tf::PrepareLevelRun(options))) {
        state.SkipWithError("the level scene did not load");
        break;
      }
      for (frames = 0; !engine.quitRequested() && frames < 150 * 60; ++frames) {
        const auto start = std::chrono::steady_clock::now();
        engine.Frame(1.0f / 60.0f);
        if (!writerThread) tf::SaveSystem::AfterFrame();
        const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
        if (ms > 5) ++slowFrames;
        if (ms > longest) {
          longest = ms;
          longestAt = frames;
        }
      }
      won = tf::CollectRunReport(engine, frames).result == "won";
      tf::SaveSystem::Unload();  // the saves still waiting are written here, outside the frames
    }
  }
  state.SetLabel(writerThread ? "writer thread" : "main thread");
  state.counters["longest_frame_ms"] = longest;
  state.counters["longest_frame_at"] = double(longestAt);
  state.counters["frames_over_5ms"] = double(slowFrames);
  state.counters["frames"] = double(frames);
  state.counters["saves"] = saves.load();
  state.counters["won"] = won ? 1 : 0;
  tf::Log::SetSink({});
  tf::Log::SetQuiet(false);
}
BENCHMARK(LevelZeroLongestFrameOnASlowDisk)
    ->ArgNames({"writer_thread", "save_ms"})
    ->Args({0, 50})
    ->Args({1, 50})
    ->Args({0, 0})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
