#pragma once
// One finger on the screen, as game code reads it through Input::GetTouch.
#include "runtime/math/vec.h"

namespace tf {

enum class TouchPhase {
  Began,       // pressed in this frame
  Moved,       // held, and moved in this frame
  Stationary,  // held, not moved in this frame
  Ended,       // lifted in this frame (still listed in that frame)
  Canceled,    // taken away by the system in this frame (the window lost focus)
};

struct Touch {
  /// Always 0: the game follows one finger (the first touch wins).
  int fingerId = 0;
  /// Window pixels, y down (see viewport.h).
  Vec2 position;
  /// Movement since the previous frame, window pixels.
  Vec2 deltaPosition;
  TouchPhase phase = TouchPhase::Began;
};

} // namespace tf
