// --record and --replay through the command line: a recorded run plays back to the same report,
// a replay whose input or starting save was changed reports where it desynced, and files that are
// no replay end with exit 5 and where the problem is.
#include <sys/stat.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "replay/replay_file.h"
#include "support/app_run.h"
#include "support/file_text.h"
#include "support/scratch_dir.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// A headless run of the game with the shipped assets, or a tool command ("save set …").
AppRun Treadfire(std::vector<std::string> args) {
  if (args.front() != "save")
    args.insert(args.begin(), {"--headless", "--assets", ShippedAssets().string()});
  return RunTreadfire(std::move(args), {.quietLog = true});
}

// One recording of the bot on level 1 (with coins in the store, so the save matters), made once.
class ReplayFlowTest : public ::testing::Test {
protected:
  static void SetUpTestSuite() {
    dir_ = new ScratchDir("treadfire-replay-test");
    const std::string data = (dir_->path() / "data").string();
    ASSERT_EQ(Treadfire({"save", "set", "Gold", "2500", "--data-dir", data}).code, 0);
    const AppRun run = Treadfire({"--level", "0", "--bot", "--seed", "3", "--frames", "1500", "--data-dir", data,
                                  "--report", Path("recorded.json"), "--record", Path("run.replay")});
    ASSERT_EQ(run.code, 0) << run.err;
  }
  static void TearDownTestSuite() {
    delete dir_;
    dir_ = nullptr;
  }
  static std::string Path(const std::string& name) { return (dir_->path() / name).string(); }

  // The recording changed by `change`, written as `name`.
  static std::string Changed(const std::string& name, const std::function<void(Replay&)>& change) {
    Replay r = LoadReplay(Path("run.replay"));
    change(r);
    std::string error;
    EXPECT_TRUE(SaveReplay(r, Path(name), error)) << error;
    return Path(name);
  }

  static ScratchDir* dir_;
};
ScratchDir* ReplayFlowTest::dir_ = nullptr;

TEST(RecordFlow, ARecordingWithAFifoForItsScriptEndsAtOnce) {
  // The recording keeps the script's text before the run reads it: that read must refuse a FIFO
  // too, not wait for a writer.
  ScratchDir dir("treadfire-record-test");
  const std::filesystem::path fifo = dir.path() / "script.tap";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const AppRun run = Treadfire({"--frames", "5", "--data-dir", (dir.path() / "data").string(), "--script", fifo.string(),
                                "--record", (dir.path() / "run.replay").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("is not a regular file"));
  EXPECT_FALSE(std::filesystem::exists(dir.path() / "run.replay"));
}

TEST_F(ReplayFlowTest, ARecordedRunReplaysToTheSameReport) {
  const Replay r = LoadReplay(Path("run.replay"));
  EXPECT_EQ(r.frames, 1500);
  EXPECT_EQ(r.checkpoints.size(), 25u);
  EXPECT_TRUE(r.dataFiles.contains("Data1"));
  EXPECT_FALSE(r.events.empty());
  const AppRun run = Treadfire({"--replay", Path("run.replay"), "--report", Path("replayed.json")});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(ReadText(Path("replayed.json")), ReadText(Path("recorded.json")));
}

TEST_F(ReplayFlowTest, AnInputEventMovedByAFrameReportsTheDesyncFrame) {
  long moved = 0;
  const std::string file = Changed("moved.replay", [&](Replay& r) {
    // The longest drag step late in the run (the tank is on the field then) with no other event
    // in the next frame: one frame later, the tank is elsewhere for a frame and its shots too.
    size_t best = 0;
    float longest = 0;
    for (size_t i = 1; i + 1 < r.events.size(); ++i) {
      const RecordedEvent& e = r.events[i];
      const Vec2 step = e.event.position - r.events[i - 1].event.position;
      if (e.frame > 600 && e.event.kind == InputEvent::Kind::PointerMove && r.events[i + 1].frame > e.frame + 1 &&
          std::abs(step.x) + std::abs(step.y) > longest) {
        longest = std::abs(step.x) + std::abs(step.y);
        best = i;
      }
    }
    if (best > 0) moved = ++r.events[best].frame;
  });
  ASSERT_GT(moved, 0);
  const long checkpoint = (moved + kCheckpointFrames - 1) / kCheckpointFrames * kCheckpointFrames;
  const AppRun run = Treadfire({"--replay", file});
  EXPECT_EQ(run.code, 6);
  EXPECT_THAT(run.err, HasSubstr("desync at frame " + std::to_string(checkpoint) + ": object \""));
}

TEST_F(ReplayFlowTest, AReplayStartsFromTheRecordedSave) {
  // Without its starting save the run has other coins from the first checkpoint on.
  const std::string file = Changed("nosave.replay", [](Replay& r) { r.dataFiles.erase("Data1"); });
  const AppRun run = Treadfire({"--replay", file});
  EXPECT_EQ(run.code, 6);
  EXPECT_THAT(run.err, HasSubstr("desync at frame 60: coins: recorded 2500, replayed 0"));
}

TEST_F(ReplayFlowTest, ADesyncAfterADataChangeSaysToRecordAgain) {
  const std::string file = Changed("olddata.replay", [](Replay& r) {
    r.assets = "0000000000000000";
    r.checkpoints[3].state.score += 1;
    r.checkpoints[3].state.hash ^= 1;
  });
  const AppRun run = Treadfire({"--replay", file});
  EXPECT_EQ(run.code, 6);
  EXPECT_THAT(run.err, HasSubstr("desync at frame 240: score: recorded"));
  EXPECT_THAT(run.err, HasSubstr("differ from the ones this was recorded with"));
}

TEST_F(ReplayFlowTest, FilesThatAreNoReplayEndWithExitFiveAndWhereTheProblemIs) {
  const std::string good = ReadText(Path("run.replay"));
  std::string noise(3000, '\0');
  uint32_t x = 12345;
  for (char& c : noise) c = char((x = x * 1103515245u + 12345u) >> 24);
  struct Case {
    const char* name;
    std::string bytes;                    // none: the file is not there (or made by `change`)
    std::string message;
    std::function<void(Replay&)> change;  // the recording changed, instead of `bytes`
  };
  auto script = [](std::string text) {
    return [text](Replay& r) {
      r.run.scriptName = "s.tap";
      r.run.scriptText = text;
    };
  };
  const Case cases[] = {
      {"truncated.replay", good.substr(0, good.size() / 2), "truncated.replay: byte ", {}},
      {"random.replay", noise, "random.replay: byte 1: expected JSON", {}},
      {"empty.replay", "", "empty.replay: byte 1: expected JSON", {}},
      {"save.replay", ReadText(dir_->path() / "data" / "Data1"), "save.replay: byte 1: expected JSON", {}},
      {"other.replay", "{\"format\": \"something else\"}", "other.replay: $.format: expected \"treadfire-replay\"", {}},
      {"scene.replay", std::string(), "scene.replay: $.run.scene: expected a scene of this game",
       [](Replay& r) { r.run.scene = "Nowhere"; }},
      {"setting.replay", std::string(), "setting.replay: $.settings[0]: expected a setting of this game",
       [](Replay& r) { r.settings[0] = "noSuchKey=1"; }},
      {"missing.replay", std::string(), "missing.replay: cannot be read", {}},
      {"nochecks.replay", std::string(), "nochecks.replay: $.checkpoints: expected at least one checkpoint",
       [](Replay& r) { r.checkpoints.clear(); }},
      {"badscript.replay", std::string(), "badscript.replay: $.run.script.text: expected a tap script the game can play "
                                          "(s.tap: line 2: expected a step", script("wait 1\njump Play\n")},
      // The screenshot would land outside the --screenshot folder.
      {"escape.replay", std::string(), "escape.replay: $.run.script.text: expected a tap script the game can play (s.tap: "
                                       "line 1: expected a plain file name", script("screenshot ../x\n")},
  };
  const std::filesystem::path shots = dir_->path() / "shots" / "inner";
  std::filesystem::create_directories(shots);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string file = Path(c.name);
    if (c.change) Changed(c.name, c.change);
    else if (std::string(c.name) != "missing.replay") std::ofstream(file, std::ios::binary) << c.bytes;
    const AppRun run = Treadfire({"--replay", file, "--screenshot", shots.string()});
    EXPECT_EQ(run.code, 5);
    EXPECT_THAT(run.err, HasSubstr(c.message));
  }
  EXPECT_FALSE(std::filesystem::exists(shots.parent_path() / "x.png"));
}

TEST_F(ReplayFlowTest, AReplayNeverWritesIntoAFolderThatHoldsFiles) {
  // The folder of the recording holds its save; a replay there would replace it.
  const AppRun run = Treadfire({"--replay", Path("run.replay"), "--data-dir", (dir_->path() / "data").string()});
  EXPECT_EQ(run.code, 2);
  EXPECT_THAT(run.err, HasSubstr("must be empty or new"));
  const AppRun choices = Treadfire({"--replay", Path("run.replay"), "--level", "3"});
  EXPECT_EQ(choices.code, 2);
  EXPECT_THAT(choices.err, HasSubstr("--replay takes the run's choices from the file"));
}

} // namespace
} // namespace tf::test
