// The bot's skill profiles keep their limits in a real level: a casual finger never moves faster
// than 25 units a second, never answers a bullet or an enemy sooner than a quarter second after it
// came on the screen, and stays off the tank 0.45 s to tap an attack; a passive one never touches
// the screen and loses; the same seed plays the same run.
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levels/bot_skill.h"
#include "levels/level_run_fixture.h"
#include "save/save_system.h"

namespace tf::test {
namespace {

class BotSkillTest : public LevelRunTest {
protected:
  RunReport Play(const char* skill, int level, uint64_t seed) {
    ScratchDir data;
    LevelRun run(seed, data.path());
    // Stock for the attack buttons, so that the bot taps some.
    for (int a = 1; a <= 5; ++a) SaveSystem::SetInt("Special Attack " + std::to_string(a), 2);
    return run.Run({.level = level, .bot = true, .botSkill = *FindBotSkill(skill), .seed = seed, .endWhenOver = true}, 150 * 60);
  }
};

TEST_F(BotSkillTest, ACasualRunNeverExceedsItsLimits) {
  const BotSkill casual = *FindBotSkill("casual");
  for (uint64_t seed : {1, 2}) {
    SCOPED_TRACE(seed);
    const RunReport r = Play("casual", 12, seed);
    EXPECT_NE(r.result, "running");
    EXPECT_EQ(r.botSkill, "casual");
    EXPECT_GT(r.fingerTopSpeed, 0.5f * casual.fingerSpeed) << "the finger moved at all";
    EXPECT_LE(r.fingerTopSpeed, casual.fingerSpeed * 1.0001f);
    ASSERT_TRUE(r.fastestReaction);
    EXPECT_GE(*r.fastestReaction, casual.seeDelay - 1e-3f);
    ASSERT_TRUE(r.shortestAttackBreak) << "the bot tapped an attack";
    EXPECT_GE(*r.shortestAttackBreak, casual.attackOffTank - 1e-3f);
  }
}

TEST_F(BotSkillTest, TheExpertIsUnlimited) {
  const RunReport r = Play("expert", 12, 1);
  EXPECT_EQ(r.botSkill, "expert");
  EXPECT_GT(r.fingerTopSpeed, 100.0f) << "it jumps to its point";
  ASSERT_TRUE(r.fastestReaction);
  EXPECT_LT(*r.fastestReaction, 0.05f);
}

TEST_F(BotSkillTest, APassivePlayerTouchesNothingAndLosesLevelSix) {
  const RunReport r = Play("passive", 5, 1);
  EXPECT_EQ(r.result, "lost");
  EXPECT_EQ(r.fingerTopSpeed, 0.0f);
  EXPECT_FALSE(r.fastestReaction);
  EXPECT_EQ(r.ads, 0) << "no repair was tapped";
  EXPECT_TRUE(r.attacksFired.empty());
}

TEST_F(BotSkillTest, TheSameSeedPlaysTheSameRun) {
  const RunReport a = Play("quick", 3, 4), b = Play("quick", 3, 4);
  EXPECT_EQ(a.ToJson(), b.ToJson());
}

TEST(SkillNoiseTest, IsAStandardNormalStreamOfItsOwnSeed) {
  SkillNoise a(7), b(7), c(8);
  double sum = 0, squares = 0;
  bool differs = false;
  constexpr int n = 20000;
  for (int i = 0; i < n; ++i) {
    const float x = a.Gaussian();
    EXPECT_EQ(x, b.Gaussian());
    differs = differs || x != c.Gaussian();
    sum += x;
    squares += double(x) * x;
  }
  EXPECT_TRUE(differs);
  EXPECT_NEAR(sum / n, 0.0, 0.03);
  EXPECT_NEAR(squares / n, 1.0, 0.05);
}

TEST(BotSkillNames, NameEveryProfile) {
  EXPECT_EQ(BotSkillNames(), "expert, quick, casual, passive");
  EXPECT_FALSE(FindBotSkill("Casual"));
  EXPECT_FALSE(FindBotSkill("expert")->limited());
  for (const char* limited : {"quick", "casual", "passive"}) EXPECT_TRUE(FindBotSkill(limited)->limited()) << limited;
}

} // namespace
} // namespace tf::test
