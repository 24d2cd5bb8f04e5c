/*
 * Places a described shape in the world and lists the vertices of its core. MakeWorldShape applies
 * scale and pose once and stores the result with its bounding box; Core then needs only center,
 * rot and half.
 */
#include "runtime/physics/shape_geometry.h"

#include <algorithm>
#include <cmath>

namespace tf {

int WorldShape::Core(b2Vec2 out[4]) const {
  const b2Vec2 ax = rot.GetXAxis(), ay = rot.GetYAxis();
  switch (kind) {
    case ShapeKind::Circle:
      out[0] = center;
      return 1;
    case ShapeKind::Capsule:
      out[0] = center - half.x * ax;
      out[1] = center + half.x * ax;
      return 2;
    case ShapeKind::Box:
      break;
  }
  // Counter-clockwise, from the corner at minus half on both axes.
  out[0] = center - half.x * ax - half.y * ay;
  out[1] = center + half.x * ax - half.y * ay;
  out[2] = center + half.x * ax + half.y * ay;
  out[3] = center - half.x * ax + half.y * ay;
  return 4;
}

WorldShape MakeWorldShape(const ShapeDesc& desc, const b2Transform& frame, b2Vec2 scale) {
  WorldShape w;
  w.kind = desc.kind;
  w.center = b2Mul(frame, b2Vec2(desc.offset.x * scale.x, desc.offset.y * scale.y));
  w.rot = frame.q;
  const float sx = std::fabs(scale.x), sy = std::fabs(scale.y);
  b2Vec2 extent(0, 0);  // half size of the AABB
  switch (desc.kind) {
    case ShapeKind::Circle: {
      w.radius = std::fabs(desc.radius) * std::max(sx, sy);
      extent = {w.radius, w.radius};
      break;
    }
    case ShapeKind::Box: {
      w.half = {std::fabs(desc.size.x) * sx * 0.5f, std::fabs(desc.size.y) * sy * 0.5f};
      const float c = std::fabs(w.rot.c), s = std::fabs(w.rot.s);
      // Sums both half sides projected on each world axis: half (2, 1) turned 90 degrees gives (1,
      // 2).
      extent = {c * w.half.x + s * w.half.y, s * w.half.x + c * w.half.y};
      break;
    }
    case ShapeKind::Capsule: {
      const float width = std::fabs(desc.size.x) * sx, height = std::fabs(desc.size.y) * sy;
      // The core segment runs along the long direction; a vertical capsule turns the frame by
      // 90 degrees so that the segment is always along the rotation's x axis.
      const float across = desc.horizontal ? height : width;
      const float along = desc.horizontal ? width : height;
      w.radius = across * 0.5f;
      // A vertical 1 by 3 capsule gets radius 0.5 and half length 1. One wider than it is long
      // would go negative, so it becomes a circle.
      w.half = {std::max(0.0f, along * 0.5f - w.radius), 0};
      if (!desc.horizontal) {  // the frame turned by +90 degrees
        // Cos(a + 90) is -sin a and sin(a + 90) is cos a. Both are read from frame.q, as w.rot.c
        // is already overwritten by the second line.
        w.rot.c = -frame.q.s;
        w.rot.s = frame.q.c;
      }
      const b2Vec2 ax = w.rot.GetXAxis();
      extent = {std::fabs(ax.x) * w.half.x + w.radius, std::fabs(ax.y) * w.half.x + w.radius};
      break;
    }
  }
  w.aabb.lowerBound = w.center - extent;
  w.aabb.upperBound = w.center + extent;
  return w;
}

} // namespace tf
