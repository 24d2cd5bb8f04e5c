// The executable's own checks before a run: flags with values that cannot be meant, and a level
// whose scene has nothing to play yet.
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "save/save_test_support.h"
#include "support/app_run.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

TEST(CommandLine, AnEmptyDataDirIsRefused) {
  // An empty word would otherwise mean the player's real data folder.
  const ParseResult r = ParseCommandLine({"--headless", "--data-dir", ""});
  EXPECT_FALSE(r.options);
  EXPECT_THAT(r.error, HasSubstr("--data-dir needs a folder, not an empty word"));
  // The player's data folder is a scratch one here, so that a run that ignored the refusal writes
  // nothing real; it must stay empty.
  TempDir home;
  const char* before = std::getenv("XDG_DATA_HOME");
  const std::string saved = before ? before : "";
  ::setenv("XDG_DATA_HOME", home.path().c_str(), 1);
  const AppRun run = RunTreadfire({"--headless", "--frames", "1", "--data-dir", ""});
  if (before) ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
  else ::unsetenv("XDG_DATA_HOME");
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("--data-dir needs a folder"));
  EXPECT_TRUE(fs::is_empty(home.path())) << "the run used the default data folder";
}

TEST(LevelFlag, ALevelWhoseSceneHasNoContentExitsTwoWithTheReason) {
  // A copy of the shipped assets whose "Level 0" scene has no file yet, as unbuilt level scenes
  // are. Headless without --frames the run would otherwise never end.
  TempDir data, assets;
  fs::copy(fs::path(TREADFIRE_SOURCE_DIR) / "assets", assets.path(), fs::copy_options::recursive);
  fs::remove(assets / "scenes" / "Level 0.json");
  const AppRun run = RunTreadfire({"--headless", "--level", "3", "--data-dir", data.path().string(), "--assets",
                                   assets.path().string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("--level 3: its scene \"Level 0\" has no level content yet"));
}

TEST(LevelFlag, ALevelWithContentRuns) {
  TempDir data;
  const AppRun run = RunTreadfire({"--headless", "--level", "3", "--frames", "3", "--data-dir", data.path().string(),
                                   "--assets", TREADFIRE_SOURCE_DIR "/assets"});
  EXPECT_EQ(run.code, 0) << run.err;
}

} // namespace
} // namespace tf::test
