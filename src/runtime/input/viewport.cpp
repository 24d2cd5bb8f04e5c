#include "runtime/input/viewport.h"

#include <algorithm>
#include <cmath>

namespace tf {

Viewport Viewport::Letterbox(Vec2 windowSize, float aspect) {
  Viewport v;
  v.windowSize = windowSize;
  if (windowSize.x <= 0 || windowSize.y <= 0 || aspect <= 0) {
    v.origin = {std::max(windowSize.x, 0.0f) * 0.5f, std::max(windowSize.y, 0.0f) * 0.5f};
    v.size = {0, 0};
    return v;
  }
  // Whole pixels, so that the picture's edges fall on pixel boundaries.
  float width = windowSize.x, height = windowSize.y;
  if (width / height > aspect)
    width = std::round(height * aspect);
  else
    height = std::round(width / aspect);
  v.size = {width, height};
  v.origin = {std::floor((windowSize.x - width) * 0.5f), std::floor((windowSize.y - height) * 0.5f)};
  return v;
}

float Viewport::canvasScale() const { return size.x > 0 ? size.x / kCanvasSize.x : 0.0f; }

Vec2 Viewport::WindowToCanvas(Vec2 p) const {
  if (size.x <= 0 || size.y <= 0) return {};
  // Each axis maps edge to edge, so rounding of the picture's size never shifts the canvas edges.
  float x = (p.x - origin.x) * kCanvasSize.x / size.x;
  float yDown = (p.y - origin.y) * kCanvasSize.y / size.y;
  return {x, kCanvasSize.y - yDown};
}

Vec2 Viewport::CanvasToWindow(Vec2 c) const {
  float x = origin.x + c.x * size.x / kCanvasSize.x;
  float y = origin.y + (kCanvasSize.y - c.y) * size.y / kCanvasSize.y;
  return {x, y};
}

bool Viewport::Contains(Vec2 p) const {
  return p.x >= origin.x && p.y >= origin.y && p.x < origin.x + size.x && p.y < origin.y + size.y;
}

} // namespace tf
