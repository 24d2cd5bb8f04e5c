#pragma once
// Where the game's picture sits inside the window, and the conversions between window pixels and
// the UI's reference canvas.
//
// Window pixels: origin at the window's top-left corner, x right, y down (as SDL reports them).
// Canvas units: the UI's 1080 x 2160 reference canvas, origin at its bottom-left corner, x right,
// y up (the convention of anchors and UiRect offsets).
//
// The picture keeps the design aspect (width : height = 1 : 2); a window of another shape shows it
// centred with bars on the two long sides (letterbox). The renderer computes the viewport with
// Letterbox() and tells the input system (Input::SetViewport) whenever the window size changes.
#include "runtime/math/vec.h"

namespace tf {

/// The UI reference canvas size in canvas units.
inline constexpr Vec2 kCanvasSize{1080, 2160};
/// Width divided by height of the game's picture.
inline constexpr float kDesignAspect = 0.5f;

struct Viewport {
  /// The whole window, in window pixels.
  Vec2 windowSize{540, 1080};
  /// The picture's rectangle inside the window: top-left corner and size, in window pixels.
  Vec2 origin{0, 0};
  Vec2 size{540, 1080};

  /// The largest rectangle of the design aspect centred in a window of this size. A window with a
  /// zero or negative side (minimised) gives an empty picture at the window's centre.
  static Viewport Letterbox(Vec2 windowSize, float aspect = kDesignAspect);

  /// Window pixels per canvas unit (uniform: the picture has the canvas's aspect). 0 when empty.
  float canvasScale() const;
  /// Window pixel (y down) to canvas point (y up). Points in the bars map outside 0..1080 x 0..2160.
  Vec2 WindowToCanvas(Vec2 windowPixel) const;
  /// Canvas point (y up) to window pixel (y down).
  Vec2 CanvasToWindow(Vec2 canvasPoint) const;
  /// True when the window pixel lies on the picture (not on a bar).
  bool Contains(Vec2 windowPixel) const;

  bool operator==(const Viewport&) const = default;
};

} // namespace tf
