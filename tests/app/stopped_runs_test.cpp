// The game stopped from outside: killed (SIGKILL) at the first frame of the win panel, the win is
// on disk every time; stopped by SIGTERM or SIGINT, the run ends cleanly with its saves written.
// Each save write is slowed (TREADFIRE_SLOW_SAVE_MS), so a save still waiting on the writer
// thread would surely be lost.
#include <signal.h>
#include <sys/wait.h>

#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "support/game_process.h"
#include "support/scratch_dir.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

const std::string kSlowSaves = "TREADFIRE_SLOW_SAVE_MS=150";

std::vector<std::string> LevelRun(const std::filesystem::path& data, int level) {
  return {"--headless", "--level", std::to_string(level), "--bot", "--seed", "1",
          "--data-dir", data.string(), "--assets", ShippedAssets().string()};
}

/// The stored value of `key` in the save file of `data` ("" when absent).
std::string Stored(const std::filesystem::path& data, const std::string& key) {
  const DataState state = SerializatorBinary::LoadBinary(data / "Data1");
  const SaveData* pair = state.Find(key);
  return pair && pair->Value ? SaveSystem::Crypt(*pair->Value) : std::string();
}

TEST(StoppedRuns, AWinIsOnDiskWhenTheGameDiesAtThePanelsFirstFrame) {
  struct Case {
    int signal;
    int runs;
  };
  for (const Case& c : {Case{SIGKILL, 3}, Case{SIGTERM, 2}, Case{SIGINT, 1}}) {
    for (int run = 0; run < c.runs; ++run) {
      SCOPED_TRACE(std::string(strsignal(c.signal)) + ", run " + std::to_string(run + 1));
      ScratchDir dir{"treadfire-stopped"};
      // With a frame count the run stays on the win panel instead of ending by itself a few
      // frames after it, so the signal always finds the game still running (on a loaded machine
      // it could arrive after a run that had already finished).
      std::vector<std::string> args = LevelRun(dir.path(), 0);
      args.insert(args.end(), {"--frames", "1000000"});
      GameProcess game(args, {kSlowSaves});
      ASSERT_TRUE(game.started());
      // Logged in the frame that shows the panel, right after it is shown.
      ASSERT_TRUE(game.WaitForLine("Level 0 won")) << game.output();
      game.Signal(c.signal);
      const int status = game.Wait();
      if (c.signal == SIGKILL) {
        EXPECT_TRUE(WIFSIGNALED(status)) << game.output();
      } else {
        ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << game.output();
        EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
        EXPECT_NE(game.output().find(c.signal == SIGTERM ? "Stopping on SIGTERM" : "Stopping on SIGINT"), std::string::npos)
            << game.output();
      }
      EXPECT_EQ(Stored(dir.path(), "Level"), "1") << "the win was lost\n" << game.output();
    }
  }
}

TEST(StoppedRuns, SigtermWritesTheSavesThatStillWaitAndExitsCleanly) {
  // What a run that ends by itself after its first frames writes...
  ScratchDir ended{"treadfire-stopped"}, stopped{"treadfire-stopped"};
  {
    std::vector<std::string> args = LevelRun(ended.path(), 2);
    args.insert(args.end(), {"--frames", "2"});
    GameProcess game(args);
    ASSERT_EQ(game.Wait(), 0) << game.output();
  }
  // ...a run stopped by SIGTERM at its first frame, with its saves on a slow disk, writes too.
  GameProcess game(LevelRun(stopped.path(), 2), {kSlowSaves});
  ASSERT_TRUE(game.WaitForLine("First frame after")) << game.output();
  game.Signal(SIGTERM);
  const int status = game.Wait();
  ASSERT_TRUE(WIFEXITED(status)) << "status " << status << "\n" << game.output();
  EXPECT_EQ(WEXITSTATUS(status), 0) << game.output();
  const DataState want = SerializatorBinary::LoadBinary(ended.path() / "Data1");
  const DataState got = SerializatorBinary::LoadBinary(stopped.path() / "Data1");
  for (const SaveData& pair : want.items()) {
    if (pair.Key) {
      EXPECT_NE(got.Find(*pair.Key), nullptr) << "not written: " << *pair.Key;
    }
  }
}

} // namespace
} // namespace tf::test
