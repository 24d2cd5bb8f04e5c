/*
 * Translates SDL mouse, finger, key and focus events into InputEvents for a single pointer.
 * Whichever of mouse or finger presses first becomes owner_, and presses, moves and releases of
 * the other are dropped until it lets go. keysDown_ remembers the held keys so that losing focus
 * can release them.
 */
#include "runtime/input/sdl_input.h"

#include <SDL_mouse.h>
#include <SDL_touch.h>

namespace tf {

void SdlInputTranslator::Translate(const SDL_Event& event, Vec2 windowSize, const Sink& sink) {
  using Kind = InputEvent::Kind;
  auto pointer = [&](Kind kind, Vec2 at) { sink(InputEvent{kind, at, SDL_SCANCODE_UNKNOWN}); };
  // SDL gives finger positions as fractions of the window: x 0.5 in a window 540 wide becomes
  // pixel 270.
  auto fingerAt = [&](const SDL_TouchFingerEvent& f) { return Vec2{f.x * windowSize.x, f.y * windowSize.y}; };

  switch (event.type) {
  case SDL_MOUSEBUTTONDOWN:
  case SDL_MOUSEBUTTONUP: {
    const SDL_MouseButtonEvent& b = event.button;
    // SDL also reports touches as mouse events under this id; the finger events already cover
    // them.
    if (b.which == SDL_TOUCH_MOUSEID || b.button != SDL_BUTTON_LEFT) return;
    Vec2 at{float(b.x), float(b.y)};
    if (event.type == SDL_MOUSEBUTTONDOWN && owner_ == Owner::None) {
      owner_ = Owner::Mouse;
      pointer(Kind::PointerDown, at);
    } else if (event.type == SDL_MOUSEBUTTONUP && owner_ == Owner::Mouse) {
      owner_ = Owner::None;
      pointer(Kind::PointerUp, at);
    }
    return;
  }
  case SDL_MOUSEMOTION:
    // A hover while nobody holds the pointer, a drag while the mouse holds it.
    if (event.motion.which == SDL_TOUCH_MOUSEID || owner_ == Owner::Finger) return;
    pointer(Kind::PointerMove, {float(event.motion.x), float(event.motion.y)});
    return;
  case SDL_FINGERDOWN:
    // The reverse case, a touch made from the mouse, is skipped too, as is a second finger while
    // the first is down.
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::None) return;
    owner_ = Owner::Finger;
    finger_ = event.tfinger.fingerId;
    pointer(Kind::PointerDown, fingerAt(event.tfinger));
    return;
  case SDL_FINGERMOTION:
  case SDL_FINGERUP:
    if (event.tfinger.touchId == SDL_MOUSE_TOUCHID || owner_ != Owner::Finger || event.tfinger.fingerId != finger_)
      return;
    if (event.type == SDL_FINGERUP) {
      owner_ = Owner::None;
      pointer(Kind::PointerUp, fingerAt(event.tfinger));
    } else {
      pointer(Kind::PointerMove, fingerAt(event.tfinger));
    }
    return;
  case SDL_KEYDOWN:
  case SDL_KEYUP:
    if (event.key.repeat) return;
    if (event.type == SDL_KEYDOWN) {
      keysDown_.insert(event.key.keysym.scancode);
      sink(InputEvent{Kind::KeyDown, {}, event.key.keysym.scancode});
    } else {
      keysDown_.erase(event.key.keysym.scancode);
      sink(InputEvent{Kind::KeyUp, {}, event.key.keysym.scancode});
    }
    return;
  case SDL_WINDOWEVENT:
    // Losing focus takes the press away: no click, and the game stops following the finger.
    if (event.window.event != SDL_WINDOWEVENT_FOCUS_LOST) return;
    // With the owner cleared, a button or finger release that arrives later sends no PointerUp.
    if (owner_ != Owner::None) {
      owner_ = Owner::None;
      pointer(Kind::PointerCancel, {});
    }
    // The real key releases may go to another window, so they are sent here; otherwise the keys
    // would stay held.
    for (SDL_Scancode key : keysDown_) sink(InputEvent{Kind::KeyUp, {}, key});
    keysDown_.clear();
    return;
  default:
    return;
  }
}

} // namespace tf
