// `--setting KEY=VALUE`: checked when the command line is read, applied over the settings file.
#include <chrono>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "app/command_line.h"
#include "save/save_test_support.h"
#include "support/app_run.h"
#include "support/loopback_http_server.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

TEST(SettingFlag, GoodSettingsAreKeptInOrderAndBadOnesAreUsageErrors) {
  ParseResult ok = ParseCommandLine({"--setting", "adFill=false", "--setting", "clock=2026-12-24 18:30:20"});
  ASSERT_TRUE(ok.options) << ok.error;
  EXPECT_EQ(ok.options->settings, (std::vector<std::string>{"adFill=false", "clock=2026-12-24 18:30:20"}));
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--setting"}, "--setting needs a value"},
      {{"--setting", "adFill"}, "--setting: expected KEY=VALUE"},
      {{"--setting", "fill=true"}, "--setting: there is no setting 'fill'"},
      {{"--setting", "connectivityCheckAddress=file:///etc/passwd"}, "http:// or https://"},
      {{"--setting", "connectivityTimeoutSeconds=nan"}, "connectivityTimeoutSeconds: expected a number from 0 to 60, got 'nan'"},
      {{"--setting", "connectivityTimeoutSeconds=inf"}, "connectivityTimeoutSeconds: expected a number from 0 to 60, got 'inf'"},
      {{"--setting=connectivityTimeoutSeconds=1e30"}, "connectivityTimeoutSeconds: expected a number from 0 to 60, got '1e30'"},
  };
  for (const Case& c : cases) {
    ParseResult r = ParseCommandLine(c.args);
    EXPECT_FALSE(r.options) << c.args.back();
    EXPECT_THAT(r.error, HasSubstr(c.error));
  }
}

TEST(SettingFlag, ARunWhoseServerNeverAnswersNeitherStallsNorWaitsAtItsEnd) {
  // The longest limit there is; the probe is on a thread, the headless frames go on (paced to the
  // clock while it is out) and the end cancels it. Without that the run takes the 60 s limit.
  LoopbackHttpServer silent("200 OK", true);
  TempDir data;
  const auto start = std::chrono::steady_clock::now();
  const AppRun run = RunTreadfire({"--headless", "--scene", "gdbr", "--frames", "120", "--data-dir", data.path().string(), "--assets",
                                   ShippedAssets().string(), "--setting", "connectivityCheckAddress=" + silent.address(),
                                   "--setting", "connectivityTimeoutSeconds=60"},
                                  {.quietLog = true});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
  EXPECT_EQ(silent.requests(), 1);
}

TEST(SettingFlag, ARunWritesTheSettingsFileAndTheFlagWinsOverIt) {
  TempDir data;
  const AppRun run = RunTreadfire({"--headless", "--frames", "3", "--data-dir", data.path().string(), "--assets",
                                   ShippedAssets().string(), "--scene", "Main Menu", "--setting",
                                   "adFill=false", "--setting", "clock=2026-12-24 18:30:20"});
  ASSERT_EQ(run.code, 0) << run.err;
  // The file holds the defaults (a flag is for one run only) ...
  nlohmann::json settings = nlohmann::json::parse(std::ifstream(data.path() / "settings.json"));
  EXPECT_EQ(settings["adFill"], true);
  // ... while the run used the flag's clock for the reminders.
  nlohmann::json schedule = nlohmann::json::parse(std::ifstream(data.path() / "notifications.json"));
  ASSERT_EQ(schedule["notifications"].size(), 7u);
  EXPECT_EQ(schedule["notifications"][0]["delayMinutes"], 29);
  EXPECT_EQ(schedule["notifications"][6]["fireAt"], "2026-12-30 19:00:00");
}

} // namespace
} // namespace tf::test
