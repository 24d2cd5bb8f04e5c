#include "runtime/input/input_state.h"

namespace tf {

void InputState::BeginFrame() {
  wentDown_ = wentUp_ = canceled_ = false;
  delta_ = {};
  keysDown_.clear();
  keysUp_.clear();
  applied_.clear();
  while (!queue_.empty() && Apply(queue_.front())) {
    applied_.push_back(queue_.front());
    queue_.pop_front();
  }
}

bool InputState::Apply(const InputEvent& e) {
  using Kind = InputEvent::Kind;
  switch (e.kind) {
  case Kind::PointerDown:
    if (wentUp_) return false;  // the previous press ended in this frame
    if (held_) {  // already held (a repeated press): only a move
      delta_ += e.position - position_;
    } else {
      held_ = true;
      wentDown_ = true;
      delta_ = {};  // a press starts without movement
    }
    position_ = e.position;
    return true;
  case Kind::PointerMove:
    if (held_) delta_ += e.position - position_;
    position_ = e.position;
    return true;
  case Kind::PointerUp:
  case Kind::PointerCancel:
    if (!held_) return true;  // nothing to release (a stray event): dropped
    if (wentDown_) return false;  // pressed in this frame: release in the next one
    if (e.kind == Kind::PointerUp) {
      delta_ += e.position - position_;
      position_ = e.position;
    }
    held_ = false;
    wentUp_ = true;
    canceled_ = e.kind == Kind::PointerCancel;
    return true;
  case Kind::KeyDown:
    if (keysUp_.count(e.key)) return false;
    if (keysHeld_.insert(e.key).second) keysDown_.insert(e.key);
    return true;
  case Kind::KeyUp:
    if (keysDown_.count(e.key)) return false;
    if (keysHeld_.erase(e.key)) keysUp_.insert(e.key);
    return true;
  }
  return true;
}

Touch InputState::touch() const {
  Touch t;
  t.position = position_;
  t.deltaPosition = delta_;
  if (wentDown_)
    t.phase = TouchPhase::Began;
  else if (wentUp_)
    t.phase = canceled_ ? TouchPhase::Canceled : TouchPhase::Ended;
  else if (delta_.x != 0 || delta_.y != 0)
    t.phase = TouchPhase::Moved;
  else
    t.phase = TouchPhase::Stationary;
  return t;
}

} // namespace tf
