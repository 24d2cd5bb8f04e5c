/*
 * Steps a recorded run through the engine frame by frame. BeforeFrame raises the frame number and
 * applies what is stored under it; AfterFrame compares the state under that same number, so the
 * two calls must alternate around the engine's frame. Each recorded list has its own forward-only
 * position, and Finish covers a run that stops short.
 */
#include "replay/replay_player.h"

#include <fmt/format.h>

#include "levelrun/game_management.h"
#include "replay/state_hash.h"
#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace tf {

ReplayPlayer::ReplayPlayer(Replay replay) : replay_(std::move(replay)) { Input::SetPlaybackOnly(true); }

float ReplayPlayer::BeforeFrame(Engine& engine, float seconds) {
  const long frame = ++frame_;
  // Only an exact frame match moves a position on, so the lists must be in ascending frame order;
  // several entries may share one frame.
  for (; viewport_ < replay_.viewports.size() && replay_.viewports[viewport_].frame == frame; ++viewport_)
    Input::SetViewport(replay_.viewports[viewport_].viewport);
  for (; scale_ < replay_.timeScales.size() && replay_.timeScales[scale_].frame == frame; ++scale_)
    engine.SetTimeScale(replay_.timeScales[scale_].scale);
  for (; front_ < replay_.returnsToFront.size() && replay_.returnsToFront[front_] == frame; ++front_)
    if (GameManagement* run = GameManagement::Instance()) run->ReturnedToFront();
  for (; event_ < replay_.events.size() && replay_.events[event_].frame == frame; ++event_)
    Input::InjectRecordedEvent(replay_.events[event_].event);
  if (time_ < replay_.frameTimes.size()) {
    seconds = replay_.frameTimes[time_].seconds;
    // With counts 2 and 3, frames 1 and 2 take the first time and frame 3 starts the second.
    if (++timeUsed_ == size_t(replay_.frameTimes[time_].count)) {
      ++time_;
      timeUsed_ = 0;
    }
  }
  return seconds;
}

void ReplayPlayer::AfterFrame(Engine& engine) {
  if (checkpoint_ < replay_.checkpoints.size() && replay_.checkpoints[checkpoint_].frame == frame_) {
    const StateSummary now = Summarize(CaptureGameState(engine));
    std::string what = FirstDifference(replay_.checkpoints[checkpoint_].state, now);
    ++checkpoint_;
    if (!what.empty()) {
      desync_ = Desync{frame_, std::move(what)};
    }
  }
}

void ReplayPlayer::Finish(const Engine&) {
  // A difference found earlier is kept.
  if (!desync_ && frame_ < replay_.frames)
    desync_ = Desync{frame_, fmt::format("the run ended after {} frames; the recording has {}", frame_, replay_.frames)};
}

} // namespace tf
