#pragma once
// A component that takes the pointer: Button, Slider and TouchArea implement it, and game
// components may too (a custom drag area). The UI system finds the handler of a press by taking
// the topmost raycast target under the pointer (a Graphic with raycastTarget, or a TouchArea) and
// looking on it and then on its parents for the first enabled component that is a PointerHandler.
// That handler then gets the drags and the release of this press, wherever the pointer goes.
#include "runtime/math/vec.h"

namespace tf {

struct PointerEventData {
  Vec2 screenPosition;  // window pixels, y down
  Vec2 canvasPosition;  // canvas units, y up
  /// The pointer is over this handler now (the topmost target under it leads to this handler).
  bool over = false;
};

class PointerHandler {
public:
  virtual ~PointerHandler() = default;
  virtual void OnPointerDown(const PointerEventData& /*data*/) {}
  /// The pointer moved while this handler holds the press.
  virtual void OnPointerDrag(const PointerEventData& /*data*/) {}
  /// The press ended; `data.over` says whether it ended over this handler.
  virtual void OnPointerUp(const PointerEventData& /*data*/) {}
  /// The press was taken away (the window lost focus): no click.
  virtual void OnPointerCancel() {}
};

} // namespace tf
