#pragma once
// Collider geometry: what a collider describes in its own frame (`ShapeDesc`, shape_desc.h), and
// the same shape placed in the world (`WorldShape`), which is what the broad phase, the contact tests and the
// queries work on. All lengths are world units; angles inside this module are Box2D rotations.
#include <cstdint>

#include <box2d/b2_collision.h>
#include <box2d/b2_math.h>

#include "runtime/math/vec.h"
#include "runtime/physics/shape_desc.h"

namespace tf {

/// A shape in world space. Every kind is a convex core swept by a radius: a circle is a point
/// core, a capsule a segment core (along `rot`'s x axis, half length `half.x`), a box a rectangle
/// core (half extents `half`, axes `rot`) with radius 0.
struct WorldShape {
  ShapeKind kind = ShapeKind::Box;
  // Box2D's small types have no initialising default constructors: every member is set here.
  b2Vec2 center{0, 0};
  b2Rot rot = Identity();
  b2Vec2 half{0, 0};
  float radius = 0;
  b2AABB aabb{b2Vec2(0, 0), b2Vec2(0, 0)};

  static b2Rot Identity() {
    b2Rot r;
    r.SetIdentity();
    return r;
  }
  /// The core's vertices (1, 2 or 4) into `out`; returns their count.
  int Core(b2Vec2 out[4]) const;
};

/// Places `desc` in the world: `frame` is the pose of the collider's object, `scale` its world
/// scale (x, y; signs mirror the offset, sizes use magnitudes; a circle takes the larger one).
WorldShape MakeWorldShape(const ShapeDesc& desc, const b2Transform& frame, b2Vec2 scale);

inline b2Vec2 ToB2(Vec2 v) { return {v.x, v.y}; }
inline Vec2 FromB2(b2Vec2 v) { return {v.x, v.y}; }

} // namespace tf
