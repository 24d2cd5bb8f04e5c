// A recording and its playback on small engines: the playback gets the recorded frame times,
// input, viewport and time scale, and a game that behaves otherwise desyncs at the next checkpoint
// with the object and field that differ.
#include <filesystem>
#include <functional>

#include <gtest/gtest.h>

#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/transform.h"
#include "runtime/input/input.h"
#include "support/scratch_dir.h"

namespace tf::test {
namespace {

// Follows the finger at `speed` and jitters by the random source: its position depends on every
// input event, every frame time, the time scale and the random numbers drawn.
class Follower : public Component {
  TF_COMPONENT(Follower)
public:
  void Update() override {
    Vec3 p = transform().localPosition();
    if (Input::touchCount() > 0) p.x += (Input::GetTouch(0).position.x / 100 - p.x) * speed * Engine::Current().deltaTime();
    p.y += Random::Range(-0.01f, 0.01f);
    transform().SetLocalPosition(p);
  }
  float speed = 2;
};
TF_REGISTER_COMPONENT(Follower)

constexpr long kFrames = 150;

// The recorded run: a drag, frame times of two lengths, a wider window from frame 20 on and the
// time scale halved from frame 90 on (as the window sets them, between frames).
Replay Record(const std::filesystem::path& file, Viewport& wide, double& endTime) {
  Engine engine(EngineConfig{.headless = true, .seed = 9});
  auto* recorder = engine.Add(std::make_unique<ReplayRecorder>(Replay{}, file));
  engine.CreateObject("Follower")->AddComponent<Follower>();
  wide = Viewport::Letterbox({1000, 1080});
  for (long frame = 1; frame <= kFrames; ++frame) {
    if (frame == 20) Input::SetViewport(wide);
    if (frame == 90) engine.SetTimeScale(0.5f);
    if (frame == 5) Input::InjectPointerDown({300, 500});
    if (frame > 5 && frame < 100 && frame % 7 == 0) Input::InjectPointerMove({300 + float(frame), 500});
    if (frame == 100) Input::InjectPointerUp({400, 500});
    float seconds = recorder->BeforeFrame(engine, frame % 3 == 0 ? 1.0f / 30 : 1.0f / 60);
    engine.Frame(seconds);
    recorder->AfterFrame(engine);
  }
  std::string error;
  EXPECT_TRUE(recorder->Finish(engine, error)) << error;
  endTime = engine.time();
  return recorder->replay();
}

struct Playback {
  std::optional<Desync> desync;
  long frames = 0;
  double endTime = 0;
  Viewport viewport;
  float timeScale = 0;
};

Playback Play(const Replay& replay, float speed) {
  Engine engine(EngineConfig{.headless = true, .seed = 9});
  auto* player = engine.Add(std::make_unique<ReplayPlayer>(replay));
  engine.CreateObject("Follower")->AddComponent<Follower>()->speed = speed;
  // What the window and a script would add is not the recording's: it is dropped.
  Input::InjectPointerDown({900, 900});
  while (player->wantsMoreFrames()) {
    float seconds = player->BeforeFrame(engine, 0.5f);
    engine.Frame(seconds);
    player->AfterFrame(engine);
  }
  player->Finish(engine);
  return {player->desync(), player->frame(), engine.time(), Input::viewport(), engine.timeScale()};
}

class RecordPlaybackTest : public ::testing::Test {
protected:
  RecordPlaybackTest() { Log::SetQuiet(true); }
  ~RecordPlaybackTest() override { Log::SetQuiet(false); }
  ScratchDir dir{"treadfire-replay"};
};

TEST_F(RecordPlaybackTest, APlaybackRunsTheRecordedFramesAndMatchesEveryCheckpoint) {
  Viewport wide;
  double recordedTime = 0;
  const Replay replay = Record(dir.path() / "run.replay", wide, recordedTime);
  EXPECT_EQ(replay.frames, kFrames);
  EXPECT_EQ(replay.frameTimes.size(), size_t(kFrames / 3 * 2));  // two short frames, a long one, …
  ASSERT_EQ(replay.viewports.size(), 1u);
  EXPECT_EQ(replay.viewports[0].frame, 20);
  ASSERT_EQ(replay.timeScales.size(), 1u);
  EXPECT_EQ(replay.timeScales[0].frame, 90);
  // Checkpoints after every 60th frame and after the last.
  ASSERT_EQ(replay.checkpoints.size(), 3u);
  EXPECT_EQ(replay.checkpoints[2].frame, kFrames);
  // The file holds the same.
  EXPECT_EQ(LoadReplay(dir.path() / "run.replay"), replay);

  const Playback played = Play(replay, 2);
  EXPECT_FALSE(played.desync) << played.desync->frame << ": " << played.desync->what;
  EXPECT_EQ(played.frames, kFrames);
  EXPECT_EQ(played.endTime, recordedTime);
  EXPECT_TRUE(played.viewport.windowSize == wide.windowSize && played.viewport.origin == wide.origin);
  EXPECT_EQ(played.timeScale, 0.5f);
}

TEST_F(RecordPlaybackTest, ARunThatEndsBeforeItsFirstFrameWritesNoReplay) {
  // Its playback would refuse a file without a checkpoint: the recording says so instead.
  const std::filesystem::path file = dir.path() / "none.replay";
  Engine engine(EngineConfig{.headless = true, .seed = 9});
  auto* recorder = engine.Add(std::make_unique<ReplayRecorder>(Replay{}, file));
  std::string error;
  EXPECT_FALSE(recorder->Finish(engine, error));
  EXPECT_NE(error.find("ended before its first frame"), std::string::npos) << error;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(RecordPlaybackTest, WhatTheRecordingDidNotDoDesyncsAtTheNextCheckpoint) {
  Viewport wide;
  double recordedTime = 0;
  const Replay replay = Record(dir.path() / "run.replay", wide, recordedTime);
  struct Case {
    const char* what;
    std::function<void(Replay&)> change;
    float speed;
    long frame;
    std::string message;
  };
  const Case cases[] = {
      {"another game", [](Replay&) {}, 3, 60, "object \"Follower\" (#0): position"},
      {"an event a frame later", [](Replay& r) { ++r.events[2].frame; }, 2, 60, "object \"Follower\" (#0): position"},
      {"a late time scale", [](Replay& r) { ++r.timeScales[0].frame; }, 2, 120, "object \"Follower\" (#0): position"},
      {"another frame time", [](Replay& r) { r.frameTimes.at(40).seconds = 0.02f; }, 2, 120, "object \"Follower\" (#0): position"},
      {"another seed's numbers", [](Replay& r) { r.checkpoints[0].state.random ^= 1; r.checkpoints[0].state.hash ^= 1; }, 2, 60,
       "random source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Replay changed = replay;
    c.change(changed);
    const Playback played = Play(changed, c.speed);
    ASSERT_TRUE(played.desync);
    EXPECT_EQ(played.desync->frame, c.frame);
    EXPECT_EQ(played.desync->what, c.message);
    EXPECT_EQ(played.frames, c.frame) << "the playback goes on after a desync";
  }
}

} // namespace
} // namespace tf::test
