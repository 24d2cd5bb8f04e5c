#pragma once
// What a collider describes in its own frame, before its object's scale: no Box2D types, so the
// collider components' header stays light (shape_geometry.h places the shape in the world).
#include <cstdint>

#include "runtime/math/vec.h"

namespace tf {

enum class ShapeKind : uint8_t { Circle, Box, Capsule };

/// A collider's shape before its object's scale is applied.
struct ShapeDesc {
  ShapeKind kind = ShapeKind::Box;
  /// Centre in the collider's object frame (scaled and rotated with it), units.
  Vec2 offset{};
  /// Box and capsule: width × height, units.
  Vec2 size{1, 1};
  /// Circle radius, units.
  float radius = 0.5f;
  /// Capsule: the round ends are left and right instead of top and bottom.
  bool horizontal = false;

  bool operator==(const ShapeDesc&) const = default;
};

} // namespace tf
