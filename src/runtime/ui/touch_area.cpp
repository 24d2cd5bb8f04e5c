/*
 * Reports a press and its end to the binding first and the code listeners after it, with a flag
 * that lets an end through only once per press.
 */
#include "runtime/ui/touch_area.h"

#include "runtime/ui/ui_callbacks.h"

namespace tf {

TF_REGISTER_COMPONENT(TouchArea)

void TouchArea::Report(const ComponentCall& binding, const std::vector<std::function<void()>>& listeners,
                       const char* what) {
  InvokeBinding(binding, *this, what);
  std::vector<std::function<void()>> copy = listeners;  // a listener may add listeners
  for (const auto& l : copy) RunGuarded(*this, what, l);
}

void TouchArea::OnPointerDown(const PointerEventData&) {
  pressed_ = true;
  Report(onPointerDown, downListeners_, "Touch area press");
}

void TouchArea::OnPointerUp(const PointerEventData&) {
  if (!pressed_) return;
  pressed_ = false;
  Report(onPointerUp, upListeners_, "Touch area release");
}

// Default event data will do, as OnPointerUp reads none of it.
void TouchArea::OnPointerCancel() { OnPointerUp({}); }

} // namespace tf
