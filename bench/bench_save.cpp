// Saving and loading a store of 100 pairs (target: each under 1 ms). Saving includes the crash-safe
// replacement: temporary file, flush to disk, backup link, rename, folder flush.
#include <stdlib.h>

#include <filesystem>
#include <string>

#include <benchmark/benchmark.h>

#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "save/save_file_format.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"

namespace {

namespace fs = std::filesystem;

/// A data folder holding a saved store of 100 typical pairs, removed at the end.
class HundredPairStore {
public:
  HundredPairStore() {
    std::string pattern = (fs::temp_directory_path() / "treadfire-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
    dir_ = pattern;
    tf::Log::SetQuiet(true);
    tf::Paths::SetDataDir(dir_);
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
  ~HundredPairStore() {
    tf::SaveSystem::Unload();
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }
  fs::path file() const { return dir_ / "Data1"; }

private:
  fs::path dir_;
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

} // namespace

BENCHMARK_MAIN();
