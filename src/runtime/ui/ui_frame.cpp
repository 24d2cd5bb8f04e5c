/*
 * Maps points between a UI rectangle's own space and the canvas, for bounds and hit tests.
 * Contains takes the point back through ToLocal and compares it with the unrotated rectangle,
 * while bounds goes the other way and encloses the transformed corners.
 */
#include "runtime/ui/ui_frame.h"

#include <algorithm>
#include <cmath>

namespace tf {

UiFrame UiFrame::Canvas(bool onCanvas) {
  UiFrame f;
  f.size = kCanvasSize;
  f.pivot = {0.5f, 0.5f};
  f.toCanvas = Mat4::TRS(Vec3(kCanvasSize * 0.5f), Quat::Identity(), {1, 1, 1});
  f.onCanvas = onCanvas;
  f.uiSpace = true;
  return f;
}

CanvasRect UiFrame::bounds() const {
  CanvasRect r = localRect();
  // Rotation can make any corner the outermost: a 100 x 100 square turned by 45 degrees has bounds
  // about 141 wide.
  Vec2 corners[4] = {ToCanvas({r.x, r.y}), ToCanvas({r.x + r.w, r.y}), ToCanvas({r.x, r.y + r.h}),
                     ToCanvas({r.x + r.w, r.y + r.h})};
  Vec2 lo = corners[0], hi = corners[0];
  for (Vec2 c : corners) {
    lo = {std::min(lo.x, c.x), std::min(lo.y, c.y)};
    hi = {std::max(hi.x, c.x), std::max(hi.y, c.y)};
  }
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

bool UiFrame::ToLocal(Vec2 p, Vec2& local) const {
  // Invert the 2D part only: UI scales may have a zero depth scale.
  float a = toCanvas.m[0][0], b = toCanvas.m[1][0], c = toCanvas.m[0][1], d = toCanvas.m[1][1];
  float det = a * d - b * c;
  if (std::fabs(det) < 1e-12f) return false;
  float x = p.x - toCanvas.m[3][0], y = p.y - toCanvas.m[3][1];
  local = {(d * x - b * y) / det, (-c * x + a * y) / det};
  return true;
}

bool UiFrame::Contains(Vec2 p) const {
  Vec2 local;
  if (!ToLocal(p, local)) return false;  // scaled to nothing: cannot be hit
  CanvasRect r = localRect();
  // Half-open: the left and bottom edges are inside, the right and top ones are not.
  return local.x >= r.x && local.x < r.x + r.w && local.y >= r.y && local.y < r.y + r.h;
}

} // namespace tf
