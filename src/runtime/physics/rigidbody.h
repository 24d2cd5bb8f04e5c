#pragma once
// A 2D rigid body without gravity: the object (with the colliders on it and on its children that
// have no nearer body) moves as one. Moved by requests that take effect at the next physics step:
// MovePosition / MoveRotation. A kinematic body goes exactly where it is asked; a dynamic body goes
// there and is then pushed out of the solid colliders it overlaps (least movement, no bounce).
//
// The transform and the body stay in step: the physics step writes the body's pose to the
// transform, and a transform moved by game code teleports the body at the next step (before the
// requests are applied, so a request of the same step wins).
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/math/quat.h"
#include "runtime/physics/physics_ids.h"

namespace tf {

class PhysicsWorld;

enum class RigidbodyType : int32_t { Dynamic = 0, Kinematic = 1 };
TF_ENUM_NAMES(RigidbodyType, Dynamic, Kinematic)

class Rigidbody final : public Component {
  TF_COMPONENT(Rigidbody)
public:
  template <class F> static void Fields(F& f) { f.Field("bodyType", &Rigidbody::bodyType); }

  RigidbodyType bodyType = RigidbodyType::Dynamic;
  bool isKinematic() const { return bodyType == RigidbodyType::Kinematic; }

  /// World position of the body (units) as of the last step or teleport; the transform's while the
  /// body is not active.
  Vec2 position() const;
  /// World angle about z in degrees, counter-clockwise.
  float rotation() const;
  /// Asks the body to be at `position` (world units) after the next physics step. The last
  /// request before a step wins. Ignored while the body is not active.
  void MovePosition(Vec2 position);
  /// Asks the body to be turned to `degrees` (world, about z) after the next physics step.
  void MoveRotation(float degrees);

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  size_t registeredIndex_ = 0;
  BodyId body_{};
  // The transform's world pose as last synchronised, to notice moves made by game code.
  Vec3 syncedPosition_{};
  Quat syncedRotation_{};
  float syncedRadians_ = 0;
};

} // namespace tf
