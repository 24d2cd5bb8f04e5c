#pragma once
// What OnCollisionEnter receives: the other side of a contact between two solid colliders.
#include "runtime/math/vec.h"

namespace tf {

class Collider;
class GameObject;
class Rigidbody;
class Transform;

struct Collision {
  /// The other side's collider.
  Collider* collider = nullptr;
  /// The receiving side's own collider.
  Collider* otherCollider = nullptr;
  /// The other side's body; null when the other collider is static.
  Rigidbody* rigidbody = nullptr;
  /// A world point in the middle of the overlap when the contact began, units.
  Vec2 point{};
  /// Unit vector from the other side toward the receiving side (the way the receiver would be
  /// pushed out).
  Vec2 normal{};

  /// The other side's object: its body's object when it has a body, else its collider's object.
  GameObject& gameObject() const;
  Transform& transform() const;
};

} // namespace tf
