// The boss stages as the scenes ship them, played headless by the bot: the boss falls, the
// background slides on to the castle, the castle falls and the stage is won with its grant; and
// NEXT LEVEL after the ninth level opens the first boss stage.
#include <gtest/gtest.h>

#include "core/boss_stage_management.h"
#include "core/game_management.h"
#include "enemies/castle.h"
#include "levels/level_run_fixture.h"
#include "runtime/core/scene_table.h"

namespace tf::test {
namespace {

using SM = SerializationManagement;
constexpr long kThreeMinutes = 180 * 60;

int32_t Granted(const BossReport& b) {
  int32_t sum = 0;
  for (const auto& [id, n] : b.granted) sum += n;
  return sum;
}

TEST_F(LevelRunTest, TheBotTakesTheFirstBossStageBossFirstThenTheCastle) {
  LevelRun run(1, dir.path());
  RunReport r = run.Run({.level = 9, .bot = true, .endWhenOver = true}, kThreeMinutes);
  ASSERT_EQ(r.result, "won") << r.ToJson().dump();
  ASSERT_TRUE(r.boss);
  ASSERT_TRUE(r.boss->defeatedAt && r.boss->castleFallenAt) << r.ToJson().dump();
  EXPECT_LT(*r.boss->defeatedAt, *r.boss->castleFallenAt) << "the castle after the boss";
  const BossStageManagement* stage = BossStageManagement::Current();
  ASSERT_TRUE(stage);
  EXPECT_EQ(Granted(*r.boss), stage->countersUI.empty() ? 0 : stage->grantAttacksCount);
  EXPECT_EQ(SM::CurrentLevel(), 10) << "the next level is unlocked";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelRunTest, NextLevelAfterTheNinthLevelOpensTheFirstBossStage) {
  LevelRun run(1, dir.path());
  SM::SetCurrentLevel(9);  // the ninth level (absolute 8) has been won
  SM::SetLoadedLevel(8);
  ASSERT_TRUE(run.engine().LoadSceneNow("Level 0"));
  run.engine().Frame(1.0f / 60);
  GameManagement* level = GameManagement::Instance();
  ASSERT_TRUE(level);
  level->StepNextLevel();
  for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Boss 1"; ++i) run.engine().Frame(1.0f / 60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Boss 1");
  run.engine().Frame(1.0f / 60);
  BossStageManagement* stage = BossStageManagement::Current();
  ASSERT_TRUE(stage) << "a boss stage with its controller, not an empty scene";
  EXPECT_TRUE(stage->User());
  EXPECT_TRUE(stage->castle);
  EXPECT_FALSE(stage->castle->Armed());
}

} // namespace
} // namespace tf::test
