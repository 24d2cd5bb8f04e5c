// The services' settings file and the --setting overrides.
#include "runtime/services/service_settings.h"

#include <sys/stat.h>

#include <fstream>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/services/greeting_setting.h"
#include "runtime/services/services_test.h"

namespace tf {
namespace {

// Checks how settings pass from defaults, a JSON file or a KEY=VALUE argument into typed reads,
// and how bad input is turned away with a message while the value before it stands. LoadFile
// returns a list of problems, empty when all went well; Set and SetFromArgument return a bool and
// fill an error text. The list of known settings is shared by the whole program, and the included
// greeting header adds its entry before any test runs. Tests that declare settings must therefore
// leave that list as they found it.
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
  // A missing file is no problem to report: it is created with the defaults.
  EXPECT_TRUE(first.LoadFile(file).empty());
  ASSERT_TRUE(std::filesystem::exists(file));
  nlohmann::json json = nlohmann::json::parse(test::ReadText(file));
  // Equal counts mean one entry for each known setting, so a newly declared one needs no change
  // here.
  EXPECT_EQ(json.size(), ServiceSettings::Known().size());
  EXPECT_EQ(json["adFill"], true);
  EXPECT_EQ(json["reminderHour"], 19);
  EXPECT_EQ(json["greeting"], "Roll out");  // a declared setting is written like the runtime's own
  ServiceSettings second;
  EXPECT_TRUE(second.LoadFile(file).empty());
  // Text serves for every kind of setting, so one loop can compare numbers and booleans as well.
  for (const SettingInfo& info : ServiceSettings::Known()) EXPECT_EQ(second.Text(info.key), first.Text(info.key)) << info.key;
}

// Each entry is judged by itself: five of the six are bad, and the sixth still takes effect.
TEST(ServiceSettings, BadEntriesAreNamedWithFileAndKeyAndLeaveTheirDefaults) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  // In order: not a boolean, below the range, an unknown key, a scheme other than http or https,
  // and a day that February does not have.
  std::ofstream(file) << R"({"adFill": "sometimes", "adLoadSeconds": -1, "colour": "red",
    "connectivityCheckAddress": "file:///etc/passwd", "clock": "2026-02-30 10:00:00", "greeting": "weekly"})";
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);
  ASSERT_EQ(problems.size(), 5u);
  // Each message opens with the file and the JSON path of the key, as in "settings.json:
  // $.adFill".
  for (const std::string& p : problems) EXPECT_EQ(p.rfind(file.string() + ": $.", 0), 0u) << p;
  EXPECT_TRUE(s.Bool("adFill"));
  // The refused -1 leaves the default of 1, and is not clamped to the lower bound of 0.
  EXPECT_DOUBLE_EQ(s.Number("adLoadSeconds"), 1);
  EXPECT_EQ(s.Text("connectivityCheckAddress"), "");
  EXPECT_EQ(s.Text("clock"), "");
  EXPECT_EQ(s.Text("greeting"), "weekly");  // the good entry is taken
}

// Declaring the same key, kind and default again is accepted and adds nothing, even when the
// description differs.
TEST(ServiceSettings, ADeclaredSettingFollowsTheRuntimesOwnAndMayBeDeclaredAgainAlike) {
  const std::vector<SettingInfo>& known = ServiceSettings::Known();
  ASSERT_EQ(std::string(known.back().key), "greeting");
  // Taken by value before the second declaration, since known is a reference and may show the list
  // as it is afterwards.
  size_t count = known.size();
  ServiceSettings::Declare({{"greeting", SettingKind::Text, "Roll out", "the same again"}});
  EXPECT_EQ(ServiceSettings::Known().size(), count);
  EXPECT_EQ(ServiceSettings().Text("greeting"), "Roll out");
}

// Contradicting an earlier declaration, or giving a default that the setting's own kind refuses,
// throws std::logic_error.
TEST(ServiceSettings, ADeclarationThatCannotHoldIsAProgrammingError) {
  struct Case {
    SettingInfo info;
    const char* messagePart;
  };
  // The first case differs from the existing declaration in its default, the second redeclares one
  // of the runtime's own keys as a text, and the third is new but has a default that is no number.
  const Case cases[] = {
      {{"greeting", SettingKind::Text, "Hello", ""}, "declared twice"},
      {{"adFill", SettingKind::Text, "true", ""}, "declared twice"},
      {{"volume", SettingKind::Number, "loud", ""}, "its default 'loud': expected a number"},
  };
  for (const Case& c : cases) {
    try {
      ServiceSettings::Declare({c.info});
      // Reached only when nothing was thrown; without it a declaration wrongly accepted would pass
      // unnoticed.
      ADD_FAILURE() << c.info.key << " was declared";
    } catch (const std::logic_error& e) {
      EXPECT_NE(std::string(e.what()).find(c.messagePart), std::string::npos) << e.what();
    }
  }
  // The refused declaration has left nothing behind in the shared list.
  EXPECT_EQ(ServiceSettings::Find("volume"), nullptr);
}

// When the text does not parse there are no keys to name, so there is one problem at the root,
// "$", and the defaults stay.
TEST(ServiceSettings, AFileThatIsNotJsonIsReportedWhole) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  std::ofstream(file) << "adFill = false";
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find(": $: expected a JSON object"), std::string::npos);
  EXPECT_TRUE(s.Bool("adFill"));
}

// An empty value is allowed where the setting takes one, but an empty key is not.
TEST(ServiceSettings, OverridesTakeKeyEqualsValue) {
  struct Case {
    const char* argument;
    bool ok;
    // For accepted arguments this is empty. An empty text is found in any string, so the message
    // check then passes whatever error holds.
    const char* errorPart;
  };
  const Case cases[] = {
      {"adFill=false", true, ""},
      {"connectivityCheckAddress=http://127.0.0.1:8080/", true, ""},
      {"connectivityCheckAddress=", true, ""},
      {"clock=2026-12-24 18:30:20", true, ""},
      {"greeting=a=b", true, ""},  // the first '=' splits
      {"adFill", false, "expected KEY=VALUE"},
      {"=true", false, "expected KEY=VALUE"},
      {"adFil=true", false, "there is no setting 'adFil'"},
      {"adLoadSeconds=soon", false, "expected a number"},
      {"connectivityCheckAddress=ftp://example.org", false, "http:// or https://"},
      {"reminderHour=7pm", false, "whole number"},
      // Every number has a range; the message names the key, the range and the value.
      {"connectivityTimeoutSeconds=nan", false, "connectivityTimeoutSeconds: expected a number from 0 to 60, got 'nan'"},
      {"connectivityTimeoutSeconds=inf", false, "connectivityTimeoutSeconds: expected a number from 0 to 60, got 'inf'"},
      {"connectivityTimeoutSeconds=-inf", false, "from 0 to 60, got '-inf'"},
      {"connectivityTimeoutSeconds=1e30", false, "from 0 to 60, got '1e30'"},
      {"connectivityTimeoutSeconds=60", true, ""},
      {"adShowSeconds=1e30", false, "adShowSeconds: expected a number from 0 to 600, got '1e30'"},
      {"adRewardSeconds=NAN", false, "adRewardSeconds: expected a number from 0 to 600"},
      {"adLoadSeconds=-0.5", false, "adLoadSeconds: expected a number from 0 to 600"},
      {"reminderHour=24", false, "reminderHour: expected a whole number from 0 to 23, got '24'"},
      {"reminderHour=-1", false, "from 0 to 23"},
      {"reminderHour=0", true, ""},
  };
  for (const Case& c : cases) {
    // Fresh settings for each case, so an accepted value cannot affect the next one.
    ServiceSettings s;
    std::string error;
    EXPECT_EQ(s.SetFromArgument(c.argument, error), c.ok) << c.argument;
    EXPECT_NE(error.find(c.errorPart), std::string::npos) << c.argument << ": " << error;
  }
  // The table shows only that the argument is accepted; this shows where it was split, with the
  // second '=' kept in the value.
  ServiceSettings s;
  std::string error;
  ASSERT_TRUE(s.SetFromArgument("greeting=a=b", error));
  EXPECT_EQ(s.Text("greeting"), "a=b");
}

// A declared number needs a range too: one with min equal to max fails here.
TEST(ServiceSettings, EveryNumberHasARangeThatHoldsItsDefault) {
  for (const SettingInfo& info : ServiceSettings::Known()) {
    if (info.kind != SettingKind::Number && info.kind != SettingKind::Integer) continue;
    EXPECT_LT(info.min, info.max) << info.key << " has no range";
    // An empty string is the check's way of saying that the value is good.
    EXPECT_EQ(CheckSettingValue(info, info.defaultValue), "") << info.key;
  }
}

// A refused value is quoted only by its beginning and its length, so a huge input cannot make a
// huge message.
TEST(ServiceSettings, TextsAreBoundedAndShownShortInMessages) {
  ServiceSettings s;
  std::string error;
  // Exactly the maximum is still accepted: the bound is inclusive.
  EXPECT_TRUE(s.Set("greeting", std::string(kMaxSettingTextLength, 'x'), error)) << error;
  EXPECT_FALSE(s.Set("greeting", std::string(20'000'000, 'x'), error));
  EXPECT_NE(error.find("greeting: expected a text of at most 500 characters, got 'xxxx"), std::string::npos) << error.substr(0, 200);
  EXPECT_NE(error.find("… (20000000 characters)"), std::string::npos);
  // Holds for an input of 20 million characters.
  EXPECT_LT(error.size(), 200u);
  // Web addresses have a bound of their own, 2048. This one has 20 + 3000 = 3020 characters.
  EXPECT_FALSE(s.Set("connectivityCheckAddress", "https://example.org/" + std::string(3000, 'p'), error));
  EXPECT_NE(error.find("at most 2048 characters"), std::string::npos);
}

// Unknown keys are listed up to a limit and then only counted, so the report stays short however
// large the file is.
TEST(ServiceSettings, AFileOfAMillionUnknownKeysGivesAFewLinesAndACount) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  {
    // The inner block closes the stream, so the whole text is on disk before LoadFile reads it.
    std::ofstream out(file);
    out << "{\"adFill\": false";
    for (int i = 0; i < 1'000'000; ++i) out << ", \"k" << i << "\": 1";
    out << "}";
  }
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);
  // One line for each key listed and one for the count: with 1,000,000 unknown keys and 999,995
  // counted in the last line, 5 are listed and 6 lines returned.
  ASSERT_EQ(problems.size(), ServiceSettings::kUnknownKeysListed + 1);
  EXPECT_NE(problems[0].find("expected one of the known settings"), std::string::npos) << problems[0];
  EXPECT_NE(problems.back().find(": 999995 more keys that are no known setting were ignored"), std::string::npos) << problems.back();
  // The one known key in the file is still applied.
  EXPECT_FALSE(s.Bool("adFill"));
}

// A path that holds something other than a regular file is reported and not replaced by a file of
// defaults.
TEST(ServiceSettings, AFifoOrAHugeFileInTheFilesPlaceIsRefusedAtOnceAndLeftAlone) {
  test::ScratchDir dir{"treadfire-services"};
  std::filesystem::path file = dir.path() / "settings.json";
  ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
  ServiceSettings s;
  std::vector<std::string> problems = s.LoadFile(file);  // would wait for a writer, for good
  ASSERT_EQ(problems.size(), 1u);
  EXPECT_NE(problems[0].find("is not a regular file"), std::string::npos) << problems[0];
  // Still a FIFO: loading has neither removed it nor written over it.
  EXPECT_TRUE(std::filesystem::is_fifo(file));
  EXPECT_TRUE(s.Bool("adFill"));
  {
    // A text of 20 MB: refused by the text bound, the file read in one go.
    std::filesystem::remove(file);
    // The stream is a temporary, closed at the end of this statement, so the load below sees the
    // complete file.
    std::ofstream(file) << "{\"greeting\": \"" << std::string(20'000'000, 'r') << "\", \"adFill\": false}";
    problems = s.LoadFile(file);
    ASSERT_EQ(problems.size(), 1u);
    EXPECT_NE(problems[0].find("$.greeting: expected a text of at most 500 characters"), std::string::npos);
    EXPECT_LT(problems[0].size(), 300u);
    // Compared with fresh settings, so the check does not depend on what the default text is.
    EXPECT_EQ(s.Text("greeting"), ServiceSettings().Text("greeting"));
    // The entry after the oversized one is still read: the bound refuses one value and not the
    // file.
    EXPECT_FALSE(s.Bool("adFill"));
  }
}

TEST(ServiceSettings, OnlyHttpAndHttpsCountAsWebAddresses) {
  EXPECT_TRUE(IsWebAddress("http://example.org"));
  EXPECT_TRUE(IsWebAddress("HTTPS://example.org/privacy"));
  EXPECT_FALSE(IsWebAddress("http://"));
  EXPECT_FALSE(IsWebAddress("file:///etc/passwd"));
  EXPECT_FALSE(IsWebAddress("javascript:alert(1)"));
  EXPECT_FALSE(IsWebAddress("example.org"));
  EXPECT_FALSE(IsWebAddress(""));
}

} // namespace
} // namespace tf
