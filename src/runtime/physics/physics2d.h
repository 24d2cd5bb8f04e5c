#pragma once
// Physics queries for game code, on the current engine's world: colliders where the last physics
// step put them (and colliders enabled since, where they were enabled). Triggers count; there are
// no layers.
#include <vector>

#include "runtime/math/vec.h"

namespace tf {

class Collider;
class Transform;

struct RaycastHit {
  Collider* collider = nullptr;  // valid for this frame
  Vec2 point{};                  // world, units
  Vec2 normal{};                 // surface normal at the point; minus the direction when the ray starts inside
  float distance = 0;            // units from the origin
  explicit operator bool() const { return collider != nullptr; }
  Transform* transform() const;
};

class Physics2D {
public:
  /// Every collider overlapping the disc of `radius` around `center`, in a fixed order (an object
  /// with several colliders in the disc is listed once per collider).
  static std::vector<Collider*> OverlapCircle(Vec2 center, float radius);
  /// The first collider hit by a ray from `origin` along `direction` (unlimited length). A collider
  /// that contains the origin is hit at distance 0. No hit for a zero direction.
  static RaycastHit Raycast(Vec2 origin, Vec2 direction);
};

} // namespace tf
