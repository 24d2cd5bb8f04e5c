#pragma once
// `--replay FILE`: plays a recorded run back. Before each frame it sets what the recording set
// (viewport, time scale, the window's return to the front), queues the frame's recorded input as
// the only input (the bot and a tap script still decide, their taps are dropped) and gives the
// recorded frame time; after each checkpoint frame it compares the game state with the recorded
// one. The first difference ends the run: desync() then says at which frame and what differs.
#include <optional>
#include <string>

#include "replay/frame_hooks.h"
#include "replay/replay_file.h"

namespace tf {

struct Desync {
  long frame = 0;
  std::string what;  // the first differing object and field, or how the run ended early
};

class ReplayPlayer final : public FrameHooks {
public:
  /// Turns the input to playback only (Input::SetPlaybackOnly) for the current engine.
  explicit ReplayPlayer(Replay replay);

  float BeforeFrame(Engine& engine, float seconds) override;
  void AfterFrame(Engine& engine) override;
  bool wantsMoreFrames() const override { return !desync_ && frame_ < replay_.frames; }
  bool playsBack() const override { return true; }

  /// After the loop: a run that ended before the recording did is a desync too.
  void Finish(const Engine& engine);
  const std::optional<Desync>& desync() const { return desync_; }
  long frame() const { return frame_; }
  const Replay& replay() const { return replay_; }

private:
  Replay replay_;
  long frame_ = 0;
  size_t time_ = 0, timeUsed_ = 0;  // position in frameTimes
  size_t event_ = 0, viewport_ = 0, scale_ = 0, front_ = 0, checkpoint_ = 0;
  std::optional<Desync> desync_;
};

} // namespace tf
