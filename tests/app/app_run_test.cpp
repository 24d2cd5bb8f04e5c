// The executable's own checks before a run: flags with values that cannot be meant, a level
// whose scene has nothing to play yet, and the development scenes, which the game does not ship.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "app/command_line.h"
#include "save/save_test_support.h"
#include "support/app_run.h"
#include "support/scoped_env.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

TEST(CommandLine, AnEmptyDataDirIsRefused) {
  // An empty word would otherwise mean the player's real data folder.
  const ParseResult r = ParseCommandLine({"--headless", "--data-dir", ""});
  EXPECT_FALSE(r.options);
  EXPECT_THAT(r.error, HasSubstr("--data-dir needs a folder, not an empty word"));
  // The player's data folder is a scratch one here, so that a run that ignored the refusal writes
  // nothing real; it must stay empty.
  TempDir home;
  const ScopedEnv dataHome("XDG_DATA_HOME", home.path().c_str());
  const AppRun run = RunTreadfire({"--headless", "--frames", "1", "--data-dir", ""});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("--data-dir needs a folder"));
  EXPECT_TRUE(fs::is_empty(home.path())) << "the run used the default data folder";
}

TEST(CommandLine, EveryFlagTakesItsValueAlsoAfterAnEqualsSign) {
  const ParseResult r = ParseCommandLine({"--headless", "--data-dir=/tmp/a b", "--frames=3", "--seed=7", "--scene=Main Menu",
                                          "--setting=adFill=false", "--report=R.json", "--assets=assets"});
  ASSERT_TRUE(r.options) << r.error;
  EXPECT_EQ(r.options->dataDir, "/tmp/a b");
  EXPECT_EQ(r.options->frames, 3);
  EXPECT_EQ(r.options->seed, 7u);
  EXPECT_EQ(r.options->scene, "Main Menu");
  EXPECT_EQ(r.options->settings, std::vector<std::string>{"adFill=false"});  // the first '=' splits
  EXPECT_EQ(r.options->report, "R.json");
  EXPECT_EQ(r.options->assetsDir, "assets");
  struct Case {
    std::vector<std::string> args;
    const char* error;
  };
  const Case cases[] = {
      {{"--data-dir="}, "--data-dir needs a folder, not an empty word"},
      {{"--frames=x"}, "--frames expects a whole number of frames (0 or more), got 'x'"},
      {{"--headless=yes"}, "--headless takes no value, got '--headless=yes'"},
      {{"--nothing=1"}, "unknown flag '--nothing=1'"},
  };
  for (const Case& c : cases) {
    const ParseResult bad = ParseCommandLine(c.args);
    EXPECT_FALSE(bad.options) << c.args[0];
    EXPECT_THAT(bad.error, HasSubstr(c.error));
  }
  // The game runs with it, as the save command does.
  TempDir data;
  const AppRun run = RunTreadfire({"--headless", "--frames=2", "--data-dir=" + data.path().string(),
                                   "--assets=" + ShippedAssets().string(), "--scene=Main Menu"});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_TRUE(fs::exists(data.path() / "settings.json"));
}

TEST(SceneFlag, TheDevelopmentScenesAreRefusedWithTheScenesThatExist) {
  // This test program links the development scenes (src/dev), as the benchmarks and tools do; the
  // game registers none of them, so they are no scenes of a run.
  for (const char* scene : {"Sandbox", "Sprites"}) {
    TempDir data;
    const AppRun run = RunTreadfire({"--headless", "--frames", "1", "--scene", scene, "--data-dir", data.path().string()});
    EXPECT_EQ(run.code, 2) << scene;
    EXPECT_THAT(run.err, HasSubstr(std::string("--scene: there is no scene named '") + scene + "'; the scenes are "));
    EXPECT_THAT(run.err, HasSubstr("\"Preload\", \"gdbr\", \"Main Menu\""));
    EXPECT_THAT(run.err, Not(HasSubstr("\"Sandbox\"")));
  }
  // The scenes the game has still start.
  TempDir data;
  EXPECT_EQ(RunTreadfire({"--headless", "--frames", "1", "--scene", "Main Menu", "--data-dir", data.path().string(),
                         "--assets", ShippedAssets().string()})
                .code,
            0);
}

TEST(LevelFlag, ALevelWhoseSceneHasNoContentExitsTwoWithTheReason) {
  // A copy of the shipped assets whose "Level 0" scene has no file yet, as unbuilt level scenes
  // are. Headless without --frames the run would otherwise never end.
  TempDir data, assets;
  fs::copy(ShippedAssets(), assets.path(), fs::copy_options::recursive);
  fs::remove(assets / "scenes" / "Level 0.json");
  const AppRun run = RunTreadfire({"--headless", "--level", "3", "--data-dir", data.path().string(), "--assets",
                                   assets.path().string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("--level 3: its scene \"Level 0\" has no level content yet"));
}

TEST(LevelFlag, ALevelWithContentRuns) {
  TempDir data;
  const AppRun run = RunTreadfire({"--headless", "--level", "3", "--frames", "3", "--data-dir", data.path().string(),
                                   "--assets", ShippedAssets().string()});
  EXPECT_EQ(run.code, 0) << run.err;
}

} // namespace
} // namespace tf::test
