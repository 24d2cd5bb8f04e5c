/*
 * Ties the component to the engine's PhysicsWorld while it is enabled. In that span pose reads and
 * move requests go to the space through world_ and body_; otherwise reads fall back to the
 * transform.
 */
#include "runtime/physics/rigidbody.h"

#include "runtime/core/engine.h"
#include "runtime/core/transform.h"
#include "runtime/physics/physics_world.h"

namespace tf {

TF_REGISTER_COMPONENT(Rigidbody)

void Rigidbody::OnEnable() { PhysicsWorld::Of(Engine::Current()).Register(*this); }

void Rigidbody::OnDisable() {
  // Null if the world was destroyed first.
  if (world_) world_->Unregister(*this);
}

Vec2 Rigidbody::position() const {
  return world_ ? FromB2(world_->space().BodyPosition(body_)) : transform().position().xy();
}

float Rigidbody::rotation() const {
  return world_ ? world_->space().BodyAngle(body_) * kRadToDeg : transform().rotation().ZDegrees();
}

void Rigidbody::MovePosition(Vec2 target) {
  if (world_) world_->mutableSpace().MoveBody(body_, ToB2(target));
}

void Rigidbody::MoveRotation(float degrees) {
  if (world_) world_->mutableSpace().RotateBody(body_, degrees * kDegToRad);
}

} // namespace tf
