#pragma once
// An invisible rectangle that reports presses on it: the play field's touch relay. A press that
// starts on the area (and is not caught by a control drawn above it) reports "down"; the end of
// that press reports "up", wherever the finger is then (also when the press is cancelled). Each
// report calls the data binding (`onPointerDown` / `onPointerUp`, a component operation with no
// argument or one integer) and then the code listeners.
//
// Hiding or disabling the area during a press ends it silently (no "up").
#include <functional>
#include <vector>

#include "runtime/core/component_call.h"
#include "runtime/ui/pointer_handler.h"

namespace tf {

class TouchArea final : public Component, public PointerHandler {
  TF_COMPONENT(TouchArea)
public:
  template <class F> static void Fields(F& f) {
    f.Field("onPointerDown", &TouchArea::onPointerDown);
    f.Field("onPointerUp", &TouchArea::onPointerUp);
  }

  ComponentCall onPointerDown;
  ComponentCall onPointerUp;

  void AddPointerDownListener(std::function<void()> listener) { downListeners_.push_back(std::move(listener)); }
  void AddPointerUpListener(std::function<void()> listener) { upListeners_.push_back(std::move(listener)); }
  bool isPressed() const { return pressed_; }

  void OnPointerDown(const PointerEventData& data) override;
  void OnPointerUp(const PointerEventData& data) override;
  void OnPointerCancel() override;
  void OnDisable() override { pressed_ = false; }

private:
  void Report(const ComponentCall& binding, const std::vector<std::function<void()>>& listeners, const char* what);

  std::vector<std::function<void()>> downListeners_, upListeners_;
  bool pressed_ = false;
};

} // namespace tf
