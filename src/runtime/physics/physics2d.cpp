/*
 * Answers physics queries from game code by forwarding them to the PhysicsWorld of the current
 * engine, and leads from hits and collisions to their transforms and game objects.
 */
#include "runtime/physics/physics2d.h"

#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/physics_world.h"
#include "runtime/physics/rigidbody.h"

namespace tf {

Transform* RaycastHit::transform() const { return collider ? &collider->transform() : nullptr; }

std::vector<Collider*> Physics2D::OverlapCircle(Vec2 center, float radius) {
  std::vector<Collider*> out;
  PhysicsWorld::Of(Engine::Current()).OverlapCircle(center, radius, out);
  return out;
}

RaycastHit Physics2D::Raycast(Vec2 origin, Vec2 direction) {
  // A miss becomes a default RaycastHit, whose null collider makes it test false.
  return PhysicsWorld::Of(Engine::Current()).Raycast(origin, direction).value_or(RaycastHit{});
}

GameObject& Collision::gameObject() const {
  // Without a rigidbody the collider has to be set.
  return rigidbody ? rigidbody->gameObject() : collider->gameObject();
}

Transform& Collision::transform() const { return gameObject().transform(); }

} // namespace tf
