#pragma once
// Exact tests between two placed shapes: overlap (the contact test of every step), penetration
// (pushing dynamic bodies out, contact points of collisions), point containment and ray casts.
// Touching shapes (distance 0) do not overlap.
#include "runtime/physics/shape_geometry.h"

namespace tf {

bool Overlaps(const WorldShape& a, const WorldShape& b);

struct Penetration {
  b2Vec2 normal{0, 1};  // unit, from b toward a: moving a by normal × depth separates them
  float depth = 0;      // units, > 0
  b2Vec2 point{0, 0};   // a world point in the middle of the overlap
};
/// False when the shapes do not overlap.
bool FindPenetration(const WorldShape& a, const WorldShape& b, Penetration& out);

/// Inside or on the boundary.
bool ContainsPoint(const WorldShape& shape, b2Vec2 point);
/// True when `shape` overlaps the disc of `radius` around `center`.
bool OverlapsCircle(const WorldShape& shape, b2Vec2 center, float radius);

struct RayHit {
  float distance = 0;     // units from the origin along the ray
  b2Vec2 point{0, 0};
  b2Vec2 normal{0, 0};    // the surface normal at the hit; minus the direction when the ray starts inside
};
/// A ray from `origin` along the unit vector `direction`, unlimited in length. A ray that starts
/// inside the shape hits it at distance 0.
bool RayCast(const WorldShape& shape, b2Vec2 origin, b2Vec2 direction, RayHit& out);

} // namespace tf
