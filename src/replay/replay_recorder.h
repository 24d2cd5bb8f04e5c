#pragma once
// `--record FILE`: keeps every frame's time, the input applied in it, what the window changed
// between frames (viewport, time scale, return to the front) and the game state every 60 frames,
// and writes the replay file when the run ends (Finish).
//
//   Replay start = ...;                              // the run's choices, seed, settings, data files
//   engine.Add(std::make_unique<ReplayRecorder>(std::move(start), "run.replay"));
//   // the run loop: seconds = hooks->BeforeFrame(engine, seconds); engine.Frame(seconds); hooks->AfterFrame(engine);
//   recorder->Finish(engine, error);
#include <filesystem>
#include <string>

#include "replay/frame_hooks.h"
#include "replay/replay_file.h"

namespace tf {

class ReplayRecorder final : public FrameHooks {
public:
  /// `start` holds what the run began with (run, seed, settings, data files, versions); the
  /// recorder fills in the frames.
  ReplayRecorder(Replay start, std::filesystem::path file);

  float BeforeFrame(Engine& engine, float seconds) override;
  void AfterFrame(Engine& engine) override;
  void ReturnedToFront() override { returnedToFront_ = true; }

  /// Adds the state after the last frame (when not already at a checkpoint) and writes the file.
  /// False with `error` set when it cannot be written, or when no frame ran (no file then: a
  /// replay without a checkpoint checks nothing, and its playback refuses it).
  bool Finish(Engine& engine, std::string& error);
  const Replay& replay() const { return replay_; }

private:
  Replay replay_;
  std::filesystem::path file_;
  bool returnedToFront_ = false;
  float scaleAfterLastFrame_ = 1;
};

} // namespace tf
