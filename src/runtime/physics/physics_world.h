#pragma once
// The engine's physics system: keeps the PhysicsSpace in step with the collider and rigid-body
// components and sends their contact callbacks.
//
// One physics step (OnPhysicsStep, after every FixedUpdate):
//   1. colliders find their body again when the hierarchy changed; new ones get their shape;
//   2. bodies whose transform was moved by game code are teleported there; colliders take their
//      current size, offset and placement (static ones: their transform);
//   3. the space steps (requests, push-out, contacts);
//   4. moved bodies write their pose to their transforms;
//   5. contact callbacks, in the space's order (exits, enters, stays; by pair).
// Removing a collider (disable, hide, destroy, isTrigger changed) sends its exits at once.
//
// The world exists once per engine and is created on first use (a collider or body enabled, a
// query made); `Install` makes it explicitly. Colliders and bodies register themselves while
// active and enabled; the world keeps raw pointers only for that span.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/core/engine.h"
#include "runtime/core/engine_system.h"
#include "runtime/physics/physics_space.h"

namespace tf {

class Collider;
class Rigidbody;
struct RaycastHit;

class PhysicsWorld final : public EngineSystem {
public:
  explicit PhysicsWorld(Engine& engine) : engine_(engine) {}
  ~PhysicsWorld() override;

  /// The engine's world, created when it has none.
  static PhysicsWorld& Of(Engine& engine);
  static PhysicsWorld& Install(Engine& engine) { return Of(engine); }

  void OnPhysicsStep(float dt) override;

  /// Every active collider overlapping the disc (world units), in a fixed order.
  void OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out) const;
  /// The first collider hit by the ray; none when nothing is hit or `direction` is zero.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction) const;

  const PhysicsSpace& space() const { return space_; }
  size_t colliderCount() const { return colliders_.size(); }

private:
  friend class Collider;
  friend class Rigidbody;

  void Register(Collider& c);
  void Unregister(Collider& c);
  void Register(Rigidbody& r);
  void Unregister(Rigidbody& r);
  PhysicsSpace& mutableSpace() { return space_; }

  Rigidbody* FindBody(const Collider& c) const;
  void Attach(Collider& c);
  void Detach(Collider& c);
  void Relink();
  void SyncFromTransforms();
  void SyncToTransforms();
  void Dispatch();
  void Deliver(const ContactEvent& e);
  Collider* ColliderAt(uint32_t slot) const;

  // Who a shape slot belongs to, kept until the slot is reused (after the next step) so that the
  // exits of a removed collider still reach its object and the body it was on. The pointers are
  // used for live shapes (a live shape's collider and body are registered, hence alive); the ids
  // for the exits of removed ones.
  struct Link {
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    ObjectId colliderId;
    ObjectId rigidbodyId;
  };
  struct Side {
    Collider* collider;
    Rigidbody* rigidbody;
  };
  Side SideOf(uint32_t slot, bool removed) const;

  Engine& engine_;
  PhysicsSpace space_;
  std::vector<Link> links_;  // by shape slot
  std::vector<Collider*> colliders_;
  std::vector<Rigidbody*> bodies_;
  std::vector<uint32_t> slotScratch_;
  uint64_t seenHierarchy_ = 0;
  bool holdDispatch_ = false;  // while the step synchronises: exits go out when it is done
};

} // namespace tf
