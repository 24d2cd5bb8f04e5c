// The services' settings file and the --setting overrides.
#include "runtime/services/service_settings.h"

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/services/services_test.h"

namespace tf {
namespace {

TEST(ServiceSettings, TheKeysThatScriptsRelyOnHaveTheirDefaults) {
  ServiceSettings s;
  EXPECT_EQ(s.Text("connectivityCheckAddress"), "");  // none: offline
  EXPECT_DOUBLE_EQ(s.Number("connectivityTimeoutSeconds"), 2);
  EXPECT_TRUE(s.Bool("consentRulesApply"));
  EXPECT_TRUE(s.Bool("adFill"));
  EXPECT_DOUBLE_EQ(s.Number("adLoadSeconds"), 1);
  EXPECT_EQ(s.Text("clock"), "");
  EXPECT_EQ(s.Integer("reminderHour"), 19);
}

TEST(ServiceSettings, AMissingFileIsWrittenWithEveryDefaultAndReadsBackTheSame) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  ServiceSettings first;
  EXPECT_TRUE(first.LoadFile(file).empty());
  ASSERT_TRUE(std::filesystem::exists(file));
  nlohmann::json json = nlohmann::json::parse(test::ReadText(file));
  // Equal counts show that the written file has an entry for each known key and nothing beyond
  // them.
  EXPECT_EQ(json.size(), ServiceSettings::Known().size());
  // Values are written with their JSON types, a boolean and a number here, not as text.
  EXPECT_EQ(json["adFill"], true);
  EXPECT_EQ(json["reminderHour"], 19);
  ServiceSettings second;
  EXPECT_TRUE(second.LoadFile(file).empty());
  // Text is used for each key whatever its type, so one loop can compare the booleans and numbers
  // too.
  for (const SettingInfo& info : ServiceSettings::Known()) EXPECT_EQ(second.Text(info.key), first.Text(info.key)) << info.key;
}

TEST(ServiceSettings, BadEntriesAreNamedWithFileAndKeyAndLeaveTheirDefaults) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  // Five bad entries and a good one: text for a boolean, a negative time, an unknown key, an
  // address that is not http or https, and 30 February. Each must give its own problem without
  // stopping the rest from being read.
  std::ofstream(file) << R"({"adFill": "sometimes", "adLoadSeconds": -1, "colour": "red",
    "connectivityCheckAddress": "file:///etc/passwd", "clock": "2026-02-30 10:00:00", "leaderboardId": "weekly"})";
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);
  ASSERT_EQ(problems.size(), 5u);
  // A match by rfind at position 0 means "starts with": the message opens with the file's path,
  // then `$.` leading into the key.
  for (const std::string& p : problems) EXPECT_EQ(p.rfind(file.string() + ": $.", 0), 0u) << p;
  EXPECT_TRUE(s.Bool("adFill"));
  EXPECT_DOUBLE_EQ(s.Number("adLoadSeconds"), 1);
  EXPECT_EQ(s.Text("connectivityCheckAddress"), "");
  EXPECT_EQ(s.Text("clock"), "");
  EXPECT_EQ(s.Text("leaderboardId"), "weekly");  // the good entry is taken
}

TEST(ServiceSettings, AFileThatIsNotJsonIsReportedWhole) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  std::ofstream(file) << "adFill = false";
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);
  // Broken JSON gives one problem for the file, placed at a bare `$` with no key after it, and the
  // defaults stay in force.
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(": $: expected a JSON object"), std::string::npos);
  EXPECT_TRUE(s.Bool("adFill"));
}

TEST(ServiceSettings, OverridesTakeKeyEqualsValue) {
  struct Case {
    const char* argument;
    bool ok;
    // A fragment that the message must contain, so its other wording can change without touching
    // the table.
    const char* errorPart;
  };
  const Case cases[] = {
      {"adFill=false", true, ""},
      {"connectivityCheckAddress=http://127.0.0.1:8080/", true, ""},
      {"connectivityCheckAddress=", true, ""},
      {"clock=2026-12-24 18:30:20", true, ""},
      {"reminderTitle=a=b", true, ""},  // the first '=' splits
      {"adFill", false, "expected KEY=VALUE"},
      {"=true", false, "expected KEY=VALUE"},
      {"adFil=true", false, "there is no setting 'adFil'"},
      {"adLoadSeconds=soon", false, "expected a number"},
      {"connectivityCheckAddress=ftp://example.org", false, "http:// or https://"},
      {"reminderHour=7pm", false, "whole number"},
  };
  // Fresh settings and a fresh error text for each row, so that no row can pass or fail because of
  // an earlier one.
  for (const Case& c : cases) {
    ServiceSettings s;
    std::string error;
    EXPECT_EQ(s.SetFromArgument(c.argument, error), c.ok) << c.argument;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.argument << ": " << error;
  }
  ServiceSettings s;
  std::string error;
  // The table checks just that the argument is accepted; this reads the value back. Splitting at
  // the first '=' gives the key reminderTitle and the value a=b, so values may contain '='.
  ASSERT_TRUE(s.SetFromArgument("reminderTitle=a=b", error));
  EXPECT_EQ(s.Text("reminderTitle"), "a=b");
}

TEST(ServiceSettings, OnlyHttpAndHttpsCountAsWebAddresses) {
  EXPECT_TRUE(IsWebAddress("http://example.org"));
  // The scheme is matched without regard to case.
  EXPECT_TRUE(IsWebAddress("HTTPS://example.org/privacy"));
  // A scheme with nothing after it is refused: there has to be an address behind the slashes.
  EXPECT_FALSE(IsWebAddress("http://"));
  EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));
  // No scheme is assumed for a bare host name, so settings have to spell it out.
  EXPECT_FALSE(IsWebAddress("example.org"));
  EXPECT_FALSE(IsWebAddress(""));
}

} // namespace
} // namespace tf
