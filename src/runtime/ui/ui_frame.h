#pragma once
// The space a UI object lays its children out in: its rectangle's size and pivot, and the mapping
// from its own space (origin at its pivot, canvas units, y up) to the canvas. A root canvas gives
// the whole 1080 x 2160 reference canvas; every UiRect gives its own rectangle.
#include "runtime/input/viewport.h"
#include "runtime/math/mat4.h"
#include "runtime/render/canvas_draw.h"

namespace tf {

struct UiFrame {
  Vec2 size = kCanvasSize;  // canvas units, before any scale
  Vec2 pivot{0.5f, 0.5f};   // fraction of the size, (0, 0) bottom-left
  Mat4 toCanvas;            // own space (origin at the pivot) to canvas points
  /// Lies under a root canvas (so it is drawn and receives the pointer).
  bool onCanvas = false;
  /// The space matches the Transform's (a UiRect or a canvas): children's Transforms are
  /// kept in step with their layout.
  bool uiSpace = false;

  /// The reference canvas: centred pivot at canvas point (540, 1080).
  static UiFrame Canvas(bool onCanvas);
  /// What a non-UI parent gives: a canvas-sized space that is not drawn and not kept in step.
  static UiFrame Detached() {
    UiFrame f = Canvas(false);
    f.uiSpace = false;
    return f;
  }

  /// The rectangle in own space: from -pivot * size, `size` large.
  CanvasRect localRect() const { return {-pivot.x * size.x, -pivot.y * size.y, size.x, size.y}; }
  /// Axis-aligned bounds of the rectangle on the canvas (after scales and rotations).
  CanvasRect bounds() const;
  /// True when the canvas point lies inside the rectangle (exact under rotation).
  bool Contains(Vec2 canvasPoint) const;
  /// The point in own space of a canvas point; false when the frame is scaled to nothing.
  bool ToLocal(Vec2 canvasPoint, Vec2& local) const;
  /// The canvas point of a point in own space.
  Vec2 ToCanvas(Vec2 local) const { return toCanvas.MultiplyPoint(Vec3(local)).xy(); }
};

} // namespace tf
