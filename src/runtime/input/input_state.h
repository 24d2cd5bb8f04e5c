#pragma once
// The per-frame input state built from queued events: the one pointer (finger or mouse), the last
// known pointer position, and the keys held. Pure logic, no SDL calls and no engine: the Input
// system owns one and applies it at the start of every frame.
//
// Each frame applies the queued events in order, with one rule so that every press is seen by
// polling code: a press and its release never land in the same frame (nor a release and the next
// press). The event that would do so, and every event after it, wait for the next frame. The same
// holds for each key. Moves in a frame add up to one position and one delta.
#include <deque>
#include <set>
#include <vector>

#include "runtime/input/input_event.h"
#include "runtime/input/touch.h"

namespace tf {

class InputState {
public:
  /// Adds an event for the next BeginFrame.
  void Queue(const InputEvent& event) { queue_.push_back(event); }
  /// Ends the previous frame's transitions and applies the queued events (see the rule above).
  void BeginFrame();

  /// The events applied by the last BeginFrame, in order (for recording a run).
  const std::vector<InputEvent>& appliedEvents() const { return applied_; }
  /// Events still waiting for a later frame.
  size_t queuedCount() const { return queue_.size(); }

  // --- the pointer ---
  /// Held now (pressed in an earlier or this frame, not yet released).
  bool pointerHeld() const { return held_; }
  bool pointerWentDown() const { return wentDown_; }
  /// Released or cancelled in this frame.
  bool pointerWentUp() const { return wentUp_; }
  bool pointerCanceled() const { return canceled_; }
  /// Last known pointer position (the mouse even when no button is held), window pixels.
  Vec2 pointerPosition() const { return position_; }
  /// Movement of the pointer in this frame, window pixels.
  Vec2 pointerDelta() const { return delta_; }
  /// 1 while the finger is held and in the frame it is lifted, else 0.
  int touchCount() const { return held_ || wentUp_ ? 1 : 0; }
  /// The finger; meaningful only when touchCount() is 1.
  Touch touch() const;

  // --- keys ---
  bool keyHeld(SDL_Scancode key) const { return keysHeld_.count(key) > 0; }
  bool keyWentDown(SDL_Scancode key) const { return keysDown_.count(key) > 0; }
  bool keyWentUp(SDL_Scancode key) const { return keysUp_.count(key) > 0; }
  const std::set<SDL_Scancode>& keysHeld() const { return keysHeld_; }

private:
  /// Applies one event; false when it must wait for the next frame.
  bool Apply(const InputEvent& e);

  std::deque<InputEvent> queue_;
  std::vector<InputEvent> applied_;
  bool held_ = false, wentDown_ = false, wentUp_ = false, canceled_ = false;
  Vec2 position_, delta_;
  std::set<SDL_Scancode> keysHeld_, keysDown_, keysUp_;
};

} // namespace tf
