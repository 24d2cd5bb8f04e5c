// The services as a player meets them from the first screen, played by tap scripts: the consent
// dialog (with a connectivity server on the loopback address), the coins ad of the main menu with
// and without fill, and a first start offline.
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
#include "support/loopback_http_server.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

struct ServiceFlow {
  const char* name;
  std::vector<std::string> settings;  // --setting arguments; "{server}" is the loopback address
  const char* script;
  std::map<std::string, std::string> save;  // keys and their stored texts afterwards
  const char* lastAdRequestNpa = nullptr;   // "1": the last ad request asked for non-personalised ads
};

const ServiceFlow kFlows[] = {
    {"AFirstStartOfflineNeedsNoAnswer", {}, "wait-scene \"Main Menu\"\nwait 30\n", {{"Personalize", "non"}}},
    {"TheDialogAsksWhereRulesApplyAndItsNoSteersTheAds",
     {"connectivityCheckAddress={server}", "consentRulesApply=true"},
     "wait-scene gdbr\ntap \"Ads Personalization\"\ntap \"Close Consent\"\nwait-scene \"Main Menu\"\n",
     {{"Personalize", "No"}, {"Personalize Main Answer", "No"}}, "1"},
    {"WhereRulesDoNotApplyNoDialogComes", {"connectivityCheckAddress={server}", "consentRulesApply=false"},
     "wait-scene \"Main Menu\"\n", {{"Personalize", "non"}}},
    {"TheCoinsAdPaysTwoHundred", {},
     "wait-scene \"Main Menu\"\ntap \"Coins Ad\"\nwait 400\nexpect-save Gold 200\ntap Play\nwait-scene \"Level Selector\"\n",
     {{"Gold", "200"}}},
    {"WithoutFillTheCoinsAdPaysNothingAndTheMenuWorks", {"adFill=false"},
     "wait-scene \"Main Menu\"\ntap \"Coins Ad\"\nwait 400\ntap Play\nwait-scene \"Level Selector\"\n", {}},
};

class ServiceScriptFlow : public ::testing::TestWithParam<ServiceFlow> {};

TEST_P(ServiceScriptFlow, EndsAsExpected) {
  const ServiceFlow& flow = GetParam();
  LoopbackHttpServer server;
  ScratchDir dir;
  const std::filesystem::path data = dir.path() / "data", script = dir.path() / "flow.tap",
                              report = dir.path() / "R.json";
  std::ofstream(script) << flow.script;
  std::vector<std::string> args = {"--headless", "--data-dir", data.string(), "--assets",
                                   ShippedAssets().string(), "--script", script.string(),
                                   "--report", report.string()};
  for (std::string setting : flow.settings) {
    if (size_t at = setting.find("{server}"); at != std::string::npos) setting.replace(at, 8, server.address());
    args.insert(args.end(), {"--setting", setting});
  }
  // The store the flow played into stays open, to read what it holds.
  const AppRun run = RunTreadfire(args, {.quietLog = true, .keepStore = true});
  EXPECT_EQ(run.code, 0) << run.err;
  nlohmann::json r = nlohmann::json::parse(std::ifstream(report));
  EXPECT_EQ(r.value("script", ""), "passed");
  for (const auto& [key, value] : flow.save) {
    ASSERT_TRUE(SaveSystem::HasKey(key)) << key;
    EXPECT_EQ(SaveSystem::GetString(key), value) << key;
  }
  if (flow.save.count("Gold") == 0) {
    EXPECT_EQ(SaveSystem::GetInt("Gold", 0), 0);
  }
  SaveSystem::Unload();
  if (flow.lastAdRequestNpa) {
    std::ifstream log(data / "ad_requests.log");
    std::string line, last;
    while (std::getline(log, line)) last = line;
    ASSERT_FALSE(last.empty());
    EXPECT_EQ(nlohmann::json::parse(last)["extras"].value("npa", ""), flow.lastAdRequestNpa);
  }
}

INSTANTIATE_TEST_SUITE_P(Flows, ServiceScriptFlow, ::testing::ValuesIn(kFlows),
                         [](const ::testing::TestParamInfo<ServiceFlow>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tf::test
