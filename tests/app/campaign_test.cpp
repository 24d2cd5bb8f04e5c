// Short campaigns of the bot through the real menus, as `treadfire --campaign --bot` runs them: a
// fresh store over the first levels, and a store with coins that the tank selector spends.
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelrun/level_test_support.h"
#include "save/save_system.h"
#include "support/app_run.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

class Campaign : public ::testing::Test {
protected:
  void TearDown() override { SaveSystem::Unload(); }

  void Store(const char* key, int value) {
    const AppRun set = RunTreadfire({"save", "set", key, std::to_string(value), "--data-dir", data.string()});
    ASSERT_EQ(set.code, 0) << set.err;
  }
  /// The campaign's run; the store it played into stays open, to read what it holds.
  AppRun Play(std::vector<std::string> extra) {
    std::vector<std::string> args = {"--headless", "--campaign", "--bot", "--data-dir", data.string(), "--assets",
                                     ShippedAssets().string(), "--report", report.string()};
    args.insert(args.end(), extra.begin(), extra.end());
    return RunTreadfire(args, {.quietLog = true, .keepStore = true});
  }
  nlohmann::json Report() {
    std::ifstream in(report);
    return nlohmann::json::parse(in);
  }

  ScratchDir dir;
  std::filesystem::path data = dir.path() / "data", report = dir.path() / "R.json";
};

TEST_F(Campaign, TheFirstLevelsAreWonInOrderAndEveryAttemptIsListed) {
  const AppRun run = Play({"--seed", "1", "--until-level", "1"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json r = Report();
  EXPECT_EQ(r["result"], "won");
  EXPECT_EQ(r["seed"], 1);
  EXPECT_EQ(r["highestWon"], 1);
  const nlohmann::json& attempts = r["attempts"];
  ASSERT_EQ(attempts.size(), 2u);
  for (size_t i = 0; i < attempts.size(); ++i) {
    const nlohmann::json& a = attempts[i];
    for (const char* field : {"level", "result", "score", "coinsBefore", "coinsAfter", "tank", "upgradeLevel", "attacksFired",
                              "seconds"})
      EXPECT_TRUE(a.contains(field)) << field;
    EXPECT_EQ(a["level"], int(i));
    EXPECT_EQ(a["result"], "won");
    EXPECT_GT(a["score"].get<int>(), 0);
    EXPECT_GT(a["coinsAfter"].get<int>(), a["coinsBefore"].get<int>());
    EXPECT_GT(a["seconds"].get<double>(), 10.0);
  }
  // NEXT LEVEL leads on with the coins won (nothing was affordable to buy between).
  EXPECT_EQ(attempts[1]["coinsBefore"], attempts[0]["coinsAfter"]);
  EXPECT_EQ(r["totals"]["attempts"], 2);
  EXPECT_EQ(r["totals"]["won"], 2);
  EXPECT_EQ(r["totals"]["lost"], 0);
}

TEST_F(Campaign, TheTankSelectorSpendsTheCoinsByItsButtons) {
  // 1300 coins: the second tank (1000), one unit each of attacks 1 and 2 (200); the 100 left do
  // not cover the new tank's first upgrade (200).
  Store("Gold", 1300);
  const AppRun run = Play({"--until-level", "0"});
  ASSERT_EQ(run.code, 0) << run.err;
  const nlohmann::json r = Report();
  ASSERT_EQ(r["attempts"].size(), 1u);
  const nlohmann::json& a = r["attempts"][0];
  EXPECT_EQ(a["tank"], 1);
  EXPECT_EQ(a["upgradeLevel"], 0);
  EXPECT_EQ(a["coinsBefore"], 100);
  ASSERT_TRUE(SaveSystem::HasKey("Owned Tank 1"));
  EXPECT_EQ(SaveSystem::GetString("Owned Tank 1"), "1");
  EXPECT_EQ(SaveSystem::GetString("Selected Tank"), "1");
}

TEST_F(Campaign, WithoutRepairsAnAttemptEndsAtTheFirstDeathAndTheReportSaysHowTheBotPlayed) {
  // The passive player: level 6 from a store that has it unlocked, one attempt.
  Store("Level", 5);
  const AppRun run = Play({"--seed", "3", "--bot-skill", "passive", "--no-repairs", "--max-attempts", "1", "--until-level", "5"});
  ASSERT_EQ(run.code, 3) << run.err;  // stuck: the attempt was lost
  const nlohmann::json r = Report();
  EXPECT_EQ(r["botSkill"], "passive");
  EXPECT_EQ(r["noRepairs"], true);
  EXPECT_EQ(r["fingerTopSpeed"], 0.0);
  EXPECT_TRUE(r["fastestReaction"].is_null());
  ASSERT_EQ(r["attempts"].size(), 1u);
  const nlohmann::json& a = r["attempts"][0];
  EXPECT_EQ(a["result"], "lost");
  ASSERT_EQ(a["deaths"].size(), 1u) << "no repair brought the tank back";
  EXPECT_LE(a["deaths"][0].get<double>(), a["seconds"].get<double>());
}

TEST(CampaignFlags, ACampaignNeedsTheBotAndStartsFromTheMenu) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--headless", "--campaign"}, "--campaign needs --bot"},
      {{"--headless", "--campaign", "--bot", "--level", "3"}, "takes no --level"},
      {{"--campaign", "--bot", "--max-attempts", "0"}, "--max-attempts expects"},
      {{"--campaign", "--bot", "--until-level", "40"}, "--until-level expects"},
  };
  for (const Case& c : cases) {
    const AppRun run = RunTreadfire(c.args, {.quietLog = true});
    EXPECT_EQ(run.code, 2) << c.message;
    EXPECT_NE(run.err.find(c.message), std::string::npos) << c.message;
  }
}

} // namespace
} // namespace tf::test
