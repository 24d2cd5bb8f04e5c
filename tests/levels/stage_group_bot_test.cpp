// Every level of the later stage groups can be won: the autoplay bot, playing the strongest tank of
// the stage group before fully upgraded (tank 3 in "Level 2", 7 in "Level 4", 11 in "Level 6": a
// tank a player can own by then), wins each of them with at least one of the seeds 1 to 5. Tank 0
// does not keep up with the enemies of the later groups.
#include <string>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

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
    const int tank = 4 * (level / 10) - 1;
    SaveSystem::SetBool("Owned Tank " + std::to_string(tank), true);
    SaveSystem::SetInt("Selected Tank", tank);
    SaveSystem::SetInt("Upgrade Level " + std::to_string(tank), 10);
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
