#pragma once
#include <ostream>

// A headless engine with scripted pointer input given in canvas units (1080 x 2160, y up).
#include "runtime/input/input.h"
#include "runtime/ui/ui.h"
#include "support/engine_harness.h"

namespace tf {
inline void PrintTo(const CanvasRect& r, std::ostream* os) { *os << "{" << r.x << ", " << r.y << ", " << r.w << ", " << r.h << "}"; }
inline void PrintTo(Vec2 v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ")"; }
inline void PrintTo(const Color& c, std::ostream* os) { *os << "rgba(" << c.r << ", " << c.g << ", " << c.b << ", " << c.a << ")"; }
} // namespace tf

namespace tf::test {

class UiTest : public EngineTest {
protected:
  /// Presses at a canvas point; the press is seen in the next frame, which this runs.
  void Press(Vec2 canvasPoint) {
    Input::InjectPointerDown(Input::CanvasToScreen(canvasPoint));
    Step();
  }
  void Drag(Vec2 canvasPoint) {
    Input::InjectPointerMove(Input::CanvasToScreen(canvasPoint));
    Step();
  }
  void Release(Vec2 canvasPoint) {
    Input::InjectPointerUp(Input::CanvasToScreen(canvasPoint));
    Step();
  }
  void Tap(Vec2 canvasPoint) {
    Press(canvasPoint);
    Release(canvasPoint);
  }
  GameObject* NewCanvas(int sortingOrder = 0) { return CreateUiCanvas("Canvas", sortingOrder); }
};

} // namespace tf::test
