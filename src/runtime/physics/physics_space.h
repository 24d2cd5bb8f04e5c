#pragma once
// The contact simulation without any knowledge of game objects: bodies (kinematic or dynamic, no
// gravity, moved by position requests) carrying shapes, static shapes, one `Step` that moves the
// bodies, pushes dynamic bodies out of solid shapes and diffs this step's overlapping pairs
// against the previous step's, and the queue of contact events that `DrainEvents` hands out.
// The engine's PhysicsWorld drives it for the collider components; bench_physics drives it directly.
//
// Events of a step, in this order: every exit, then every enter (trigger enter or collision
// enter), then every stay; within each kind by pair (lower shape slot, then higher). A pair is in
// contact when the shapes overlap, they are on different bodies and at least one is on a body. It
// is a trigger pair when either shape is a trigger: it stays on every step it overlaps, the step
// of its enter included. Solid pairs only report their enter.
//
// Removing a shape ends its contacts at once: an exit for every trigger pair whose enter has been
// handed out, queued behind the events not yet handed out (the caller drains them). Shape slots of
// removed shapes are reused only from the next step on, so queued events stay meaningful.
#include <cstdint>
#include <vector>

#include "runtime/physics/narrow_phase.h"
#include "runtime/physics/physics_ids.h"
#include "runtime/physics/shape_geometry.h"
#include "runtime/physics/uniform_grid.h"

namespace tf {

enum class BodyKind : uint8_t {
  Dynamic,    // goes where asked, then is pushed out of solid shapes it overlaps
  Kinematic,  // goes exactly where asked
};

enum class ContactKind : uint8_t { OverlapBegin, OverlapStay, OverlapEnd, CollisionEnter };

struct ContactEvent {
  ContactKind kind;
  bool forced;     // an exit queued by a removal: handed out although a shape is gone
  uint32_t a, b;   // shape slots, a < b
  uint32_t fresh;  // enters: index among the step's new pairs
};

class PhysicsSpace {
public:
  // --- bodies; poses are world positions (units) and angles (radians, counter-clockwise) ---
  BodyId CreateBody(BodyKind kind, b2Vec2 position, float radians);
  /// Removes the body and every shape on it (their contacts end as for DestroyShape).
  void DestroyBody(BodyId body);
  bool IsAlive(BodyId body) const;
  void SetBodyKind(BodyId body, BodyKind kind);
  BodyKind GetBodyKind(BodyId body) const;
  /// Puts the body there at once (no contacts until the next step). Pending requests stay: they
  /// still take effect at the next step.
  void SetBodyPose(BodyId body, b2Vec2 position, float radians);
  /// Position request for the next step; a later request in the same step replaces it.
  void MoveBody(BodyId body, b2Vec2 position);
  void RotateBody(BodyId body, float radians);
  b2Vec2 BodyPosition(BodyId body) const;
  float BodyAngle(BodyId body) const;
  /// True when the last step changed the body's pose (requests or push-out).
  bool BodyMoved(BodyId body) const;

  // --- shapes ---
  /// A shape on `body` (null: static). `local` is the pose of the shape's frame relative to the
  /// body (for a static shape: in the world); `scale` the frame's scale. `user` is returned with
  /// the shape's events (the engine stores the collider's object id).
  ShapeId CreateShape(BodyId body, const ShapeDesc& desc, bool isTrigger, const b2Transform& local, b2Vec2 scale,
                      uint64_t user);
  /// Removes the shape; its contacts end (see the top of this file).
  void DestroyShape(ShapeId shape);
  bool IsAlive(ShapeId shape) const;
  /// New geometry or placement for a shape, effective at once for queries; cheap when unchanged.
  void SetShapePlacement(ShapeId shape, const ShapeDesc& desc, const b2Transform& local, b2Vec2 scale);

  /// Calls f(ShapeId) for every shape on the body.
  template <typename F> void ForEachShapeOfBody(BodyId body, F&& f) const {
    const BodySlot* b = Body(body);
    for (uint32_t s = b ? b->firstShape : kNone; s != kNone; s = shapes_[s].nextInBody) f(ShapeId{s, shapes_[s].generation});
  }

  /// By slot (as events name shapes); valid until the next step for a removed shape.
  uint64_t ShapeUser(uint32_t slot) const { return shapes_[slot].user; }
  bool ShapeIsTrigger(uint32_t slot) const { return shapes_[slot].trigger; }
  const WorldShape& ShapeInWorld(uint32_t slot) const { return world_[slot]; }
  const WorldShape& ShapeInWorld(ShapeId shape) const { return world_[shape.index]; }

  // --- the step ---
  /// Applies the requests, pushes dynamic bodies out, finds the contacts and queues the events
  /// (the events of the previous step that were not drained are dropped).
  void Step();
  /// Hands every queued event to `handler(const ContactEvent&)`, including events queued by
  /// removals made inside the handler. Events of a pair with a removed shape are skipped, except
  /// the exits the removal queued. Not re-entrant: a call from inside a handler does nothing.
  template <typename F> void DrainEvents(F&& handler);
  bool HasPendingEvents() const { return !queue_.empty(); }
  bool Draining() const { return draining_; }
  /// Pairs in contact after the last step (less those ended by removals since).
  size_t ContactCount() const { return contacts_.size() - endedContacts_; }
  size_t ShapeCount() const { return shapeCount_; }

  // --- queries, on shapes where the last step (or their creation or placement) put them ---
  /// Slots of every shape overlapping the disc, by slot.
  void OverlapCircle(b2Vec2 center, float radius, std::vector<uint32_t>& outSlots) const;
  /// The first shape hit by the ray from `origin` along `direction` (any length, normalised
  /// here); ties go to the lower slot. False when nothing is hit or the direction is zero.
  bool Raycast(b2Vec2 origin, b2Vec2 direction, uint32_t& outSlot, RayHit& outHit) const;

private:
  static constexpr uint32_t kNone = 0xffffffffu;

  struct BodySlot {
    b2Transform pose{b2Vec2(0, 0), b2Rot(0.0f)};
    b2Vec2 target{0, 0};
    float angle = 0, targetAngle = 0;
    uint32_t generation = 1;
    uint32_t firstShape = kNone;
    BodyKind kind = BodyKind::Dynamic;
    bool alive = false, hasTarget = false, hasTargetAngle = false, moved = false;
  };
  struct ShapeSlot {
    ShapeDesc desc;
    b2Transform local{b2Vec2(0, 0), b2Rot(0.0f)};
    b2Vec2 scale{1, 1};
    uint64_t user = 0;
    uint32_t generation = 1;
    int32_t body = -1;
    uint32_t prevInBody = kNone, nextInBody = kNone;
    uint32_t contacts = 0;
    bool alive = false, trigger = false;
  };

  BodySlot* Body(BodyId id);
  const BodySlot* Body(BodyId id) const;
  void Place(uint32_t slot);
  void PlaceBodyShapes(uint32_t body);
  void BuildGrid();
  bool PushOutDynamicBodies();
  void FindPairs();
  void Diff();
  bool EnterPending(uint64_t key) const;
  void BuildContactIndex();

  std::vector<BodySlot> bodies_;
  std::vector<uint32_t> freeBodies_;
  std::vector<ShapeSlot> shapes_;
  std::vector<WorldShape> world_;  // by shape slot
  std::vector<uint32_t> freeShapes_, retiredShapes_;  // retired: free from the next step on
  size_t shapeCount_ = 0;

  UniformGrid grid_;
  std::vector<UniformGrid::Item> items_;
  std::vector<uint64_t> contacts_, found_, scratch_;  // sorted pair keys: now, this step's, sort buffer
  std::vector<uint32_t> counts_;
  // Contacts ended by removals since the step stay in `contacts_`, flagged, until the next step.
  std::vector<uint8_t> ended_;
  size_t endedContacts_ = 0;
  // Positions in `contacts_` of each shape's pairs (by shape slot), built on the first removal
  // after a step so that removing many shapes costs their own contacts, not the whole list each.
  std::vector<uint32_t> indexStart_, indexEntries_;
  bool indexValid_ = false;
  std::vector<uint64_t> fresh_;       // the last step's new pairs, sorted
  std::vector<uint8_t> delivered_;    // by fresh index: enter handed out
  std::vector<ContactEvent> queue_, enters_, stays_;
  size_t cursor_ = 0;
  bool draining_ = false;
};

template <typename F> void PhysicsSpace::DrainEvents(F&& handler) {
  if (draining_) return;
  draining_ = true;
  struct Done {
    PhysicsSpace& s;
    ~Done() {
      s.queue_.clear();
      s.cursor_ = 0;
      s.draining_ = false;
    }
  } done{*this};
  for (cursor_ = 0; cursor_ < queue_.size(); ++cursor_) {
    const ContactEvent e = queue_[cursor_];  // a copy: handlers may queue more
    if (!e.forced && (!shapes_[e.a].alive || !shapes_[e.b].alive)) continue;
    if (e.kind == ContactKind::OverlapBegin || e.kind == ContactKind::CollisionEnter) delivered_[e.fresh] = 1;
    handler(e);
  }
}

} // namespace tf
