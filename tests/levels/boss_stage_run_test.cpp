// The boss stages as the scenes ship them, played headless by the bot: the boss falls, the
// background slides on to the castle, the castle falls and the stage is won with its grant; and
// NEXT LEVEL after the ninth level opens the first boss stage.
#include <algorithm>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelrun/boss_stage_management.h"
#include "levelrun/game_management.h"
#include "bosses/boss.h"
#include "enemies/castle.h"
#include "levelrun/boss_health_bar.h"
#include "player/health_handler.h"
#include "levels/level_run_fixture.h"
#include "runtime/core/scene_table.h"

namespace tf::test {
namespace {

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
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 10) << "the next level is unlocked";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// The boss's health shows at the top of the screen, the twins as two segments, each emptying with
// its own body's health.
TEST_F(LevelRunTest, TheBossBarShowsEachBodysHealthTheTwinsAsTwoSegments) {
  struct Case {
    int level;
    size_t segments;
  };
  for (Case c : {Case{9, 1}, Case{19, 2}}) {
    SCOPED_TRACE(c.level);
    ScratchDir data;
    LevelRun run(1, data.path());
    run.Run({.level = c.level}, 120);
    BossHealthBar* bar = run.engine().FindFirst<BossHealthBar>();
    ASSERT_NE(bar, nullptr);
    ASSERT_EQ(bar->segments(), c.segments);
    EXPECT_EQ(bar->Fraction(0), 1.0f);
    std::vector<Boss*> bosses = run.engine().FindAll<Boss>();
    ASSERT_EQ(bosses.size(), c.segments);
    // The bar runs left to right as the bodies stand: hurt the leftmost by a quarter.
    Boss* left = *std::min_element(bosses.begin(), bosses.end(), [](Boss* a, Boss* b) {
      return a->transform().position().x < b->transform().position().x;
    });
    HealthHandler* health = left->gameObject().GetComponent<HealthHandler>();
    health->SetCurrentHealth(health->maxHealth * 3 / 4);
    bar->Update();
    EXPECT_FLOAT_EQ(bar->Fraction(0), 0.75f);
    if (c.segments == 2) {
      EXPECT_EQ(bar->Fraction(1), 1.0f);
    }
  }
}

TEST_F(LevelRunTest, AFullyUpgradedTankTakesEveryBossStageForOneOfFiveSeeds) {
  for (int level : {9, 19, 29, 39}) {
    SCOPED_TRACE(level);
    bool won = false;
    for (uint64_t seed = 1; seed <= 5 && !won; ++seed) {
      ScratchDir data;
      LevelRun run(seed, data.path());
      SaveSystem::SetInt("Upgrade Level 0", 10);
      RunReport r = run.Run({.level = level, .bot = true, .endWhenOver = true}, kThreeMinutes);
      ASSERT_NE(r.result, "running") << "every stage ends: " << r.ToJson().dump();
      if (r.result != "won") continue;
      won = true;
      ASSERT_TRUE(r.boss && r.boss->defeatedAt && r.boss->castleFallenAt);
      EXPECT_LT(*r.boss->defeatedAt, *r.boss->castleFallenAt);
    }
    EXPECT_TRUE(won);
  }
}

TEST_F(LevelRunTest, TwoTwinStagesInOneProgramRunCanBothBeWon) {
  LevelRun run(3, dir.path());
  SaveSystem::SetInt("Upgrade Level 0", 10);
  RunReport first = run.Run({.level = 19, .bot = true, .endWhenOver = true}, kThreeMinutes);
  ASSERT_EQ(first.result, "won") << first.ToJson().dump();
  // Back to the menu from the win panel, and the same stage again in the same engine.
  GameManagement::Instance()->LoadMenuScene();
  for (int i = 0; i < 600 && SceneManager::ActiveSceneName() != "Main Menu"; ++i) run.engine().Frame(1.0f / 60);
  ASSERT_EQ(SceneManager::ActiveSceneName(), "Main Menu");
  ASSERT_TRUE(run.engine().LoadSceneNow(PrepareLevelRun({.level = 19})));
  BossStageManagement* stage = nullptr;
  for (long i = 0; i < kThreeMinutes; ++i) {
    run.engine().Frame(1.0f / 60);
    stage = BossStageManagement::Current();
    if (!stage || stage->won || stage->runOver) break;
  }
  ASSERT_TRUE(stage);
  EXPECT_TRUE(stage->bossDefeatedAt) << "the last body of the second visit still arms the castle";
  EXPECT_TRUE(stage->won);
}

TEST_F(LevelRunTest, NextLevelAfterTheNinthLevelOpensTheFirstBossStage) {
  LevelRun run(1, dir.path());
  SerializationManagement::SetCurrentLevel(9);  // the ninth level (absolute 8) has been won
  SerializationManagement::SetLoadedLevel(8);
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
