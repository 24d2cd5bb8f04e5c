#pragma once
// One raw input happening, as the input system queues it between frames. The window's event pump
// (through Input::HandleSdlEvent) and scripted input (tests, the autoplay bot, replays) produce the
// same events, so a recorded run replays exactly.
#include <SDL_scancode.h>

#include "runtime/math/vec.h"

namespace tf {

struct InputEvent {
  enum class Kind {
    PointerDown,    // the finger (or left mouse button) goes down at `position`
    PointerMove,    // the pointer moves to `position` (a drag while down, a hover otherwise)
    PointerUp,      // the finger is lifted at `position`
    PointerCancel,  // the press is taken away (focus lost); no click results
    KeyDown,        // `key` goes down
    KeyUp,          // `key` goes up
  };
  Kind kind = Kind::PointerMove;
  /// Window pixels, y down (pointer events).
  Vec2 position;
  /// The key (key events).
  SDL_Scancode key = SDL_SCANCODE_UNKNOWN;

  bool operator==(const InputEvent&) const = default;
};

} // namespace tf
