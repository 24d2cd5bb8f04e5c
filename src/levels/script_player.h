#pragma once
// Plays a tap script (tap_script.h) through the game's input, one step after another, deciding at
// the end of each frame what the next frame gets. A failing step ends the run with its message:
// "script line N: what was expected, what was found". When the last step is done the player asks
// the engine to quit (unless the run wants a number of frames, which then decides).
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "levels/tap_script.h"
#include "runtime/math/vec.h"
#include "runtime/core/engine_system.h"

namespace tf {

class ScriptPlayer final : public EngineSystem {
public:
  /// Writes the current picture as NAME.png; returns false (the step fails) with a reason in
  /// `error`. Empty: screenshot steps only log that no folder was given.
  using Screenshot = std::function<bool(const std::string& name, std::string& error)>;
  /// Asks for the coming frame to be drawn (a headless run draws only the pictures it writes).
  using DrawRequest = std::function<void()>;

  ScriptPlayer(std::vector<ScriptStep> steps, Screenshot screenshot, bool quitWhenDone, DrawRequest drawNext = {});

  void OnEndOfFrame() override;

  bool done() const { return next_ >= steps_.size() && !failure_; }
  bool failed() const { return failure_.has_value(); }
  /// "passed", "running" or the failure's message (for the run report).
  std::string status() const;
  const std::optional<std::string>& failure() const { return failure_; }

  /// The script player of the current engine, or null.
  static ScriptPlayer* Current();

private:
  /// Advances the current step by one frame; true when it is finished.
  bool Step(const ScriptStep& s);
  void Fail(const ScriptStep& s, std::string what);

  std::vector<ScriptStep> steps_;
  Screenshot screenshot_;
  DrawRequest drawNext_;
  bool quitWhenDone_;
  size_t next_ = 0;
  long counter_ = 0;  // frames spent in the current step
  int phase_ = 0;     // where a multi-frame step is
  std::optional<Vec2> lastPoint_;  // where the control to tap was last frame
  int stillFrames_ = 0;            // frames it has not moved
  std::optional<std::string> failure_;
};

} // namespace tf
