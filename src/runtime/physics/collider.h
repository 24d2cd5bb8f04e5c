#pragma once
// Colliders: the shapes of an object that take part in contacts and queries. A collider belongs
// to the nearest Rigidbody on its object or its parents (moving with it); without one it is
// static and follows its own transform (moved, turned or scaled, it is moved at the next step).
//
// Contacts (see docs/physics.md): trigger enter / stay / exit when either collider is a trigger,
// collision enter when both are solid; at least one side must have a body. Callbacks go to the
// enabled components of the collider's object and of its body's object, after the physics step.
//
// Ownership: the component owns its settings; the engine's PhysicsWorld owns the shape made from
// them while the collider is active and enabled (registered in OnEnable, removed in OnDisable).
#include "runtime/core/component.h"
#include "runtime/core/enum_names.h"
#include "runtime/physics/physics_ids.h"
#include "runtime/physics/shape_desc.h"

namespace tf {

class PhysicsWorld;
class Rigidbody;

class Collider : public Component {
public:
  template <class F> static void Fields(F& f) {
    f.Field("isTrigger", &Collider::isTrigger);
    f.Field("offset", &Collider::offset);
  }

  /// A trigger reports enter / stay / exit and pushes nothing; a solid collider reports collision
  /// enter against other solid colliders and stops dynamic bodies.
  bool isTrigger = false;
  /// Centre of the shape in the object's frame, units (scaled and turned with the object).
  Vec2 offset{};

  /// The body this collider moves with, or null for a static collider (or one not registered).
  Rigidbody* attachedRigidbody() const { return body_; }
  /// World bounding box (lower, upper corners) where the last physics step put the collider;
  /// zero size while the collider is not active.
  Vec2 boundsMin() const;
  Vec2 boundsMax() const;
  /// Whether the world point lies inside (or on) the collider as the last step placed it.
  bool OverlapPoint(Vec2 point) const;

  /// The shape in the object's frame, before scale.
  virtual ShapeDesc Shape() const = 0;

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  PhysicsWorld* world_ = nullptr;  // set while registered
  size_t registeredIndex_ = 0;
  ShapeId shape_{};                // null while registered but waiting for its body link
  Rigidbody* body_ = nullptr;      // the body its shape is on (registered bodies only)
  bool shapeIsTrigger_ = false;    // isTrigger as the shape was made
};

class BoxCollider final : public Collider {
  TF_COMPONENT(BoxCollider)
public:
  template <class F> static void Fields(F& f) {
    Collider::Fields(f);
    f.Field("size", &BoxCollider::size).Range(0, 1000);
  }
  /// Width × height, units.
  Vec2 size{1, 1};
  ShapeDesc Shape() const override;
};

class CircleCollider final : public Collider {
  TF_COMPONENT(CircleCollider)
public:
  template <class F> static void Fields(F& f) {
    Collider::Fields(f);
    f.Field("radius", &CircleCollider::radius).Range(0, 1000);
  }
  /// Units; scaled by the larger of the object's x and y scale.
  float radius = 0.5f;
  ShapeDesc Shape() const override;
};

enum class CapsuleDirection : int32_t { Vertical = 0, Horizontal = 1 };
TF_ENUM_NAMES(CapsuleDirection, Vertical, Horizontal)

/// A rectangle with round ends: vertical (ends at top and bottom, radius width / 2) or horizontal.
class CapsuleCollider final : public Collider {
  TF_COMPONENT(CapsuleCollider)
public:
  template <class F> static void Fields(F& f) {
    Collider::Fields(f);
    f.Field("size", &CapsuleCollider::size).Range(0, 1000);
    f.Field("direction", &CapsuleCollider::direction);
  }
  /// Width × height of the whole capsule, units; a height below the width gives a circle.
  Vec2 size{0.5f, 1};
  CapsuleDirection direction = CapsuleDirection::Vertical;
  ShapeDesc Shape() const override;
};

} // namespace tf
