// The state hash over a real level run: the same seed and the same bot give the same state frame
// for frame; another seed gives another state.
#include <gtest/gtest.h>

#include "levels/level_run_fixture.h"
#include "replay/state_hash.h"

namespace tf::test {
namespace {

using LevelStateHashTest = LevelRunTest;

// The hash after `frames` frames of the bot on level 1 with `seed`, each run in a fresh folder.
StateSummary StateAfter(uint64_t seed, long frames, const std::filesystem::path& dataDir) {
  std::filesystem::create_directories(dataDir);
  LevelRun run(seed, dataDir);
  run.Run({.level = 0, .bot = true}, frames);
  return Summarize(CaptureGameState(run.engine()));
}

TEST_F(LevelStateHashTest, TheSameSeedEndsInTheSameStateAndAnotherSeedDoesNot) {
  StateSummary first = StateAfter(4, 600, dir.path() / "a");
  StateSummary again = StateAfter(4, 600, dir.path() / "b");
  StateSummary other = StateAfter(5, 600, dir.path() / "c");
  EXPECT_GT(first.objects.size(), 10u);
  EXPECT_EQ(FirstDifference(first, again), "");
  EXPECT_EQ(first, again);
  EXPECT_NE(first.hash, other.hash);
  EXPECT_NE(FirstDifference(first, other), "");
}

} // namespace
} // namespace tf::test
