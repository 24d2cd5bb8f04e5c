/*
 * Connects collider components to the physics world: enabling registers them, disabling removes
 * them, and queries read the world-space shape kept there. Each concrete type describes its local
 * shape from its current fields.
 */
#include "runtime/physics/collider.h"

#include "runtime/core/engine.h"
#include "runtime/physics/physics_world.h"

namespace tf {

TF_REGISTER_COMPONENT(BoxCollider)
TF_REGISTER_COMPONENT(CircleCollider)
TF_REGISTER_COMPONENT(CapsuleCollider)

void Collider::OnEnable() { PhysicsWorld::Of(Engine::Current()).Register(*this); }

void Collider::OnDisable() {
  // Without a world there is nothing to unregister.
  if (world_) world_->Unregister(*this);
}

Vec2 Collider::boundsMin() const {
  // Both checks are needed, because a registered collider can still lack a shape while it waits
  // for its body.
  return world_ && !shape_.IsNull() ? FromB2(world_->space().ShapeInWorld(shape_).aabb.lowerBound) : Vec2{};
}
Vec2 Collider::boundsMax() const {
  return world_ && !shape_.IsNull() ? FromB2(world_->space().ShapeInWorld(shape_).aabb.upperBound) : Vec2{};
}

bool Collider::OverlapPoint(Vec2 point) const {
  return world_ && !shape_.IsNull() && ContainsPoint(world_->space().ShapeInWorld(shape_), ToB2(point));
}

// Fields not named here keep the defaults of ShapeDesc.
ShapeDesc BoxCollider::Shape() const {
  return ShapeDesc{.kind = ShapeKind::Box, .offset = offset, .size = size};
}

ShapeDesc CircleCollider::Shape() const {
  return ShapeDesc{.kind = ShapeKind::Circle, .offset = offset, .radius = radius};
}

ShapeDesc CapsuleCollider::Shape() const {
  return ShapeDesc{.kind = ShapeKind::Capsule, .offset = offset, .size = size,
                   .horizontal = direction == CapsuleDirection::Horizontal};
}

} // namespace tf
