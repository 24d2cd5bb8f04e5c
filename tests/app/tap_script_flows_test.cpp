// The game played from its first screen by tap scripts, as `treadfire --headless --script FILE`
// runs them: each flow starts on a fresh data folder (with some coins when it says so), and ends
// with an exit code, the report's scene and script, and values in the save store.
#include <filesystem>
#include <fstream>
#include <map>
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

struct Flow {
  const char* name;
  int gold;  // coins in the store before the run; -1: a new store
  const char* script;
  int exitCode;
  const char* scene;  // the active scene at exit
  std::map<std::string, std::string> save;  // keys and their stored texts afterwards
  const char* scriptResult = "passed";      // the start of the report's "script"
  int unlocked = 0;                         // the unlocked level ("Level") before the run
};

const Flow kTapFlows[] = {
    {"BuyATankAndAnAttackThenPlay", 5000,
     "wait-scene \"Main Menu\"\ntap Play\nwait-scene \"Level Selector\"\ntap \"Level 1\"\nwait-scene \"Tank Selector\"\n"
     "tap \"Buy Tank 2\"\ntap \"Buy Attack 1\"\ntap \"Tank 2\"\ntap Start\nwait-scene \"Garage 0\"\nwait-scene \"Level 0\"\n",
     0, "Level 0", {{"Owned Tank 1", "1"}, {"Selected Tank", "1"}, {"Gold", "3900"}}},
    {"TheTenthLevelLeadsThroughTheFirstGarageToTheBossStage", -1,
     "wait-scene \"Main Menu\"\ntap Play\ntap \"Level 10\"\nwait-scene \"Tank Selector\"\ntap \"Tank 1\"\ntap Start\n"
     "wait-scene \"Garage 0\"\nwait-scene \"Boss 1\"\n",
     0, "Boss 1", {{"Loaded", "9"}}, "passed", 9},
    {"BackFromTheLevelSelectorReturnsToTheMenu", -1,
     "wait-scene \"Main Menu\"\ntap play\nwait-scene \"Level Selector\"\nback\nwait-scene \"Main Menu\"\n", 0, "Main Menu", {}},
    {"ThePausePanelsMenuLeadsToTheMainMenu", -1,
     "wait-scene \"Main Menu\"\ntap Play\ntap \"Level 1\"\nwait-scene \"Tank Selector\"\ntap \"Tank 1\"\ntap Start\n"
     "wait-scene \"Level 0\"\nwait 240\ntap \"Pause Button\"\ntap MENU\nwait-scene \"Main Menu\"\n",
     0, "Main Menu", {{"Selected Tank", "0"}}},
    {"TheGarageHostsTheUpgradeScreenAndReturns", 1000,
     "wait-scene \"Main Menu\"\ntap Play\ntap \"Level 1\"\nwait-scene \"Tank Selector\"\ntap \"Tank 1\"\n"
     "tap \"Upgrade in garage\"\nwait-scene \"Garage 0\"\ntap Upgrade\nwait 150\ntap Back\nwait-scene \"Tank Selector\"\n",
     0, "Tank Selector", {{"Upgrade Level 0", "1"}, {"Gold", "900"}}},
    {"TheBackKeyInTheMenuOnlyShowsTheExitPanel", -1,
     "wait-scene \"Main Menu\"\nwait 30\nback\ntap No\nwait 5\ntap Play\nwait-scene \"Level Selector\"\n", 0, "Level Selector", {}},
    {"TheCoinsAdOfTheMainMenuPays200", -1,
     "wait-scene \"Main Menu\"\ntap \"+200 coins\"\nwait 900\nexpect-save Gold 200\n", 0, "Main Menu", {{"Gold", "200"}}},
    {"ATapOnNothingFailsWithWhatIsOnScreen", -1, "wait-scene \"Main Menu\"\ntap Nowhere\n", 4, "Main Menu", {},
     "script line 2: expected a tappable control named \"Nowhere\""},
    {"AMissedSceneFailsWithTheSceneFound", -1, "wait-scene \"Tank Selector\" 30\n", 4, "Preload", {},
     "script line 1: expected the scene \"Tank Selector\" within 30 frames, found \"Preload\""},
};

class TapScriptFlow : public ::testing::TestWithParam<Flow> {};

TEST_P(TapScriptFlow, EndsAsExpected) {
  const Flow& flow = GetParam();
  ScratchDir dir;
  const std::filesystem::path data = dir.path() / "data", script = dir.path() / "flow.tap",
                              report = dir.path() / "R.json";
  auto store = [&](const char* key, int value) {
    const AppRun set = RunTreadfire({"save", "set", key, std::to_string(value), "--data-dir", data.string()});
    ASSERT_EQ(set.code, 0) << set.err;
  };
  if (flow.gold >= 0) store("Gold", flow.gold);
  if (flow.unlocked > 0) store("Level", flow.unlocked);
  std::ofstream(script) << flow.script;
  // The store the flow played into stays open, to read what it holds.
  const AppRun run = RunTreadfire({"--headless", "--data-dir", data.string(), "--assets",
                                   ShippedAssets().string(), "--script", script.string(),
                                   "--report", report.string()},
                                  {.quietLog = true, .keepStore = true});
  EXPECT_EQ(run.code, flow.exitCode) << run.err;

  std::ifstream in(report);
  nlohmann::json r = nlohmann::json::parse(in);
  EXPECT_EQ(r.value("scene", ""), flow.scene);
  EXPECT_EQ(r.value("script", "").rfind(flow.scriptResult, 0), 0u) << r.value("script", "");
  for (const auto& [key, value] : flow.save) {
    ASSERT_TRUE(SaveSystem::HasKey(key)) << key;
    EXPECT_EQ(SaveSystem::GetString(key), value) << key;
  }
  SaveSystem::Unload();
}

INSTANTIATE_TEST_SUITE_P(Flows, TapScriptFlow, ::testing::ValuesIn(kTapFlows),
                         [](const ::testing::TestParamInfo<Flow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tf::test
