#pragma once
// A headless engine with the level runtime, the shipped assets and a save store in a fresh
// folder: what `treadfire --headless --level N` runs, without a window or a renderer.
#include <filesystem>
#include <memory>

#include <gtest/gtest.h>

#include "levelrun/level_test_support.h"
#include "levels/level_runner.h"
#include "runtime/core/engine.h"
#include "support/collected_log.h"
#include "support/level_run_setup.h"

namespace tf::test {

/// One level run in its own engine and save folder.
class LevelRun {
public:
  explicit LevelRun(uint64_t seed, const std::filesystem::path& dataDir) : setup_(dataDir, seed) {}

  RunReport Run(const LevelRunOptions& options, long maxFrames) {
    bool loaded = false;
    RunReport r = RunLevelHeadless(setup_.engine, options, maxFrames, &loaded);
    EXPECT_TRUE(loaded);
    return r;
  }
  Engine& engine() { return setup_.engine; }

private:
  LevelRunSetup setup_;
};

class LevelRunTest : public ::testing::Test, protected CollectedLog {
protected:
  ScratchDir dir;
};

} // namespace tf::test
