#pragma once
// Turns the window's SDL events into input events. Touch and the mouse both act as the finger:
// whichever presses first owns the pointer until it is released; the other is ignored meanwhile
// (other fingers too). SDL's synthetic events (mouse events made from touches and touches made
// from the mouse) are dropped so that one press never counts twice. Losing the window's focus
// cancels the press and releases the keys held.
#include <SDL_events.h>

#include <cstdint>
#include <functional>
#include <set>

#include "runtime/input/input_event.h"

namespace tf {

class SdlInputTranslator {
public:
  using Sink = std::function<void(const InputEvent&)>;

  /// Translates one event; `windowSize` (window pixels) scales SDL's normalised finger positions.
  /// Events that mean nothing to the game are ignored.
  void Translate(const SDL_Event& event, Vec2 windowSize, const Sink& sink);

  /// The keys that act as the back key: Escape and the Android back key.
  static bool IsBackKey(SDL_Scancode key) { return key == SDL_SCANCODE_ESCAPE || key == SDL_SCANCODE_AC_BACK; }

private:
  enum class Owner { None, Mouse, Finger };
  Owner owner_ = Owner::None;
  int64_t finger_ = 0;  // SDL finger id of the owning finger
  std::set<SDL_Scancode> keysDown_;  // pressed and not yet released, to release them on focus loss
};

} // namespace tf
