// Every level of the later stage groups can be won: the autoplay bot, with the selected tank fully
// upgraded ("Upgrade Level 0" = 10), wins each of them with at least one of the seeds 1 to 5.
#include <string>

#include <gtest/gtest.h>

#include "levels/level_run_fixture.h"
#include "save/save_system.h"

namespace tf::test {
namespace {

class StageGroupBotTest : public LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(StageGroupBotTest, TheUpgradedTankWinsWithOneOfFiveSeeds) {
  const int level = GetParam();
  std::string tried;
  for (uint64_t seed = 1; seed <= 5; ++seed) {
    ScratchDir data;
    LevelRun run(seed, data.path());
    SaveSystem::SetInt("Upgrade Level 0", 10);
    RunReport r = run.Run({.level = level, .bot = true, .endWhenOver = true}, 150 * 60);
    EXPECT_NE(r.result, "running") << "the run ends by itself";
    EXPECT_FALSE(r.spawned.empty());
    if (r.result == "won") return;
    tried += r.ToJson().dump() + "\n";
  }
  ADD_FAILURE() << "level " << level << " lost with every seed:\n" << tried;
}

std::string Name(const ::testing::TestParamInfo<int>& i) { return "Level" + std::to_string(i.param); }

INSTANTIATE_TEST_SUITE_P(Level2, StageGroupBotTest, ::testing::Range(10, 19), Name);
INSTANTIATE_TEST_SUITE_P(Level4, StageGroupBotTest, ::testing::Range(20, 29), Name);
INSTANTIATE_TEST_SUITE_P(Level6, StageGroupBotTest, ::testing::Range(30, 39), Name);

} // namespace
} // namespace tf::test
