#pragma once
// Tapping one named control as a finger would, over several frames: find it (ui_tap.h), wait until
// it has stood still for two frames (a panel that grows open would slip from under the press
// before its release, and timeline animations can skip a frame), press, and count the release's
// frame. The tap script's `tap` step and the campaign bot share it.
//
//   SteadyTap tap;                       // one per tap
//   switch (tap.Step("Play")) { ... }    // once at the end of every frame until Done or a failure
#include <string>
#include <string_view>

#include "runtime/math/vec.h"

namespace tf {

class SteadyTap {
public:
  enum class Result {
    Waiting,    // not found yet, still moving, or pressed and waiting for the release
    Done,       // pressed and released
    NotFound,   // no tappable control of that name within `waitFrames`
    Ambiguous,  // more than one control of that name
  };

  /// Advances the tap of the control named `name` (object name or label, any case) by a frame.
  /// `waitFrames`: frames to wait for the control to appear.
  Result Step(std::string_view name, long waitFrames);
  /// Frames spent in this tap so far.
  long frames() const { return counter_; }
  /// True once the press went out (the release follows).
  bool pressed() const { return pressed_; }
  /// For messages: the names of the controls found when the tap was ambiguous, "\"A\", \"B\"".
  const std::string& found() const { return found_; }
  int foundCount() const { return foundCount_; }
  void Reset() { *this = SteadyTap{}; }

private:
  long counter_ = 0;
  bool pressed_ = false;
  long sincePress_ = 0;
  bool hasLast_ = false;
  Vec2 last_;
  int stillFrames_ = 0;
  std::string found_;
  int foundCount_ = 0;
};

} // namespace tf
