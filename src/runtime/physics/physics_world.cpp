/*
 * Mirrors the collider and rigid-body components into a PhysicsSpace and turns the space's contact
 * events, which name only shape slots, into component callbacks. Registering a component creates
 * its body or shape, and `links_` records which collider and body own each slot. A step copies
 * transforms into the space, steps it, copies the poses back and then dispatches. Removals
 * dispatch their exits at once, unless a drain is already running or a step is synchronising.
 */
#include "runtime/physics/physics_world.h"

#include <memory>

#include "runtime/core/game_object.h"
#include "runtime/core/guarded_call.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/physics2d.h"
#include "runtime/physics/rigidbody.h"

namespace tf {
namespace {

float ZRadians(const Quat& q) { return q.ZDegrees() * kDegToRad; }

b2Transform IdentityPose() {
  b2Transform t;
  t.SetIdentity();
  return t;
}

struct Placement {
  b2Transform local;
  b2Vec2 scale;
};

// Where a collider's frame is: relative to its body's transform, or in the world when static.
Placement PlacementOf(const Collider& c, const Rigidbody* body) {
  const Transform& t = c.transform();
  const Vec3 s = t.lossyScale();
  Placement out{IdentityPose(), b2Vec2(s.x, s.y)};
  // On the body's own object the two frames coincide, so the exact identity is returned without
  // any rounding; only the scale still matters.
  if (body && &body->transform() == &t) return out;
  const Vec3 p = t.position();
  const float angle = ZRadians(t.rotation());
  if (!body) {
    out.local.Set(b2Vec2(p.x, p.y), angle);
    return out;
  }
  const Transform& bt = body->transform();
  const Vec3 bp = bt.position();
  const float bodyAngle = ZRadians(bt.rotation());
  // The world offset is turned back by the body's angle but not divided by its scale, so it stays
  // in world units. With the body at (10, 0) turned 90 degrees and the collider at (10, 2) turned
  // 90 degrees, the offset (0, 2) becomes (2, 0) and the relative angle 0.
  out.local.Set(b2MulT(b2Rot(bodyAngle), b2Vec2(p.x - bp.x, p.y - bp.y)), angle - bodyAngle);
  return out;
}

// The cast is unchecked: T must be the type of the object the id was taken from. Callers test the
// result for null.
template <typename T> T* Resolve(ObjectId id) { return static_cast<T*>(Object::Resolve(id)); }

// Active in the hierarchy, looking up the parents too: while an object is being hidden, its
// children are still flagged active until the engine reaches them, and they must hear nothing.
bool Hears(const GameObject& o) {
  for (const GameObject* at = &o; at; at = at->Parent())
    if (!at->visibleInTree()) return false;
  return true;
}

// Calls `call(component)` on every enabled component of the collider's object and, when it is
// another one, of the object of the body the collider was on; inactive objects get nothing.
template <typename F> void SendToSide(const Collider& collider, const Rigidbody* body, const char* what, F&& call) {
  GameObject* own = &collider.gameObject();
  GameObject* bodyObject = body ? &body->gameObject() : nullptr;
  // When collider and body share an object the second entry is null, so its components are not
  // called twice.
  for (GameObject* o : {own, bodyObject == own ? nullptr : bodyObject}) {
    if (!o || !Hears(*o)) continue;
    // Index loop: a callback may add components.
    for (size_t i = 0; i < o->components().size(); ++i) {
      Component* c = o->components()[i].get();
      // Tested right before each call, so a component disabled by an earlier callback of this loop
      // hears nothing.
      if (c->enabled()) CallGuarded(c, what, [&] { call(*c); });
    }
  }
}

} // namespace

PhysicsWorld::~PhysicsWorld() {
  // The engine destroys every object before its systems, so this is only a safety net.
  for (Collider* c : colliders_) {
    c->world_ = nullptr;
    c->shape_ = {};
    c->body_ = nullptr;
  }
  for (Rigidbody* r : bodies_) {
    r->world_ = nullptr;
    r->body_ = {};
  }
}

PhysicsWorld& PhysicsWorld::Of(Engine& engine) {
  if (auto* world = engine.Get<PhysicsWorld>()) return *world;
  return *engine.Add(std::make_unique<PhysicsWorld>(engine));
}

// ---------------------------------------------------------------- registration

void PhysicsWorld::Register(Collider& c) {
  c.world_ = this;
  c.registeredIndex_ = colliders_.size();
  colliders_.push_back(&c);
  Attach(c);
}

// Detach may run callbacks that register or unregister other colliders, so the last entry is read
// only after it. That entry then fills the gap: removing index 1 of 4 moves entry 3 to index 1,
// and its stored index must follow.
void PhysicsWorld::Unregister(Collider& c) {
  Detach(c);
  Collider* last = colliders_.back();
  colliders_[c.registeredIndex_] = last;
  last->registeredIndex_ = c.registeredIndex_;
  colliders_.pop_back();
  c.world_ = nullptr;
}

void PhysicsWorld::Register(Rigidbody& r) {
  // Set before the collider loop below, because FindBody accepts only bodies whose `world_` is
  // this one.
  r.world_ = this;
  r.registeredIndex_ = bodies_.size();
  bodies_.push_back(&r);
  const Transform& t = r.transform();
  r.syncedPosition_ = t.position();
  r.syncedRotation_ = t.rotation();
  r.syncedRadians_ = ZRadians(r.syncedRotation_);
  r.body_ = space_.CreateBody(r.isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic,
                              b2Vec2(r.syncedPosition_.x, r.syncedPosition_.y), r.syncedRadians_);
  // Colliders already active below the new body now move with it.
  for (Collider* c : r.gameObject().FindAllInTree<Collider>())
    if (c->world_ == this && !c->shape_.IsNull() && FindBody(*c) != c->body_) {
      // A shape keeps the body it was created on, so changing bodies means a new shape. The old
      // contacts end here, and pairs that still overlap enter again at the next step.
      Detach(*c);
      Attach(*c);
    }
}

void PhysicsWorld::Unregister(Rigidbody& r) {
  // The shapes on the body end their contacts; its colliders find a new link at the next step
  // (unless they are being disabled too).
  slotScratch_.clear();
  space_.ForEachShapeOfBody(r.body_, [&](ShapeId s) { slotScratch_.push_back(s.index); });
  for (uint32_t slot : slotScratch_)
    if (Collider* c = ColliderAt(slot); c && c->world_ == this) {
      // The null shape is what makes SyncFromTransforms attach the collider again. It has to be
      // cleared here, since DestroyBody removes the shapes themselves.
      c->shape_ = {};
      c->body_ = nullptr;
    }
  space_.DestroyBody(r.body_);
  r.body_ = {};
  Rigidbody* last = bodies_.back();
  bodies_[r.registeredIndex_] = last;
  last->registeredIndex_ = r.registeredIndex_;
  bodies_.pop_back();
  r.world_ = nullptr;
  // Comes last, so callbacks find the body fully unlinked. Inside a drain the running loop hands
  // out the new exits itself; during synchronisation OnPhysicsStep does it afterwards.
  if (!space_.Draining() && !holdDispatch_) Dispatch();
}

// Walks from the collider's own object up to the root, so the nearest registered body wins.
// Unregistered bodies are passed over, and null means the collider is static.
Rigidbody* PhysicsWorld::FindBody(const Collider& c) const {
  for (const Transform* t = &c.transform(); t; t = t->parent())
    for (const auto& component : t->gameObject().components())
      if (auto* r = dynamic_cast<Rigidbody*>(component.get()); r && r->world_ == this) return r;
  return nullptr;
}

// The collider must have no shape yet, or the old one would stay in the space with nothing
// referring to it.
void PhysicsWorld::Attach(Collider& c) {
  Rigidbody* body = FindBody(c);
  const Placement at = PlacementOf(c, body);
  c.shape_ = space_.CreateShape(body ? body->body_ : BodyId{}, c.Shape(), c.isTrigger, at.local, at.scale, 0);
  c.body_ = body;
  // Remembers what the shape was created as, so that SyncFromTransforms notices when `isTrigger`
  // changes.
  c.shapeIsTrigger_ = c.isTrigger;
  if (links_.size() <= c.shape_.index) links_.resize(size_t(c.shape_.index) + 1);
  links_[c.shape_.index] = {&c, body, c.Id(), body ? body->Id() : ObjectId{}};
}

void PhysicsWorld::Detach(Collider& c) {
  c.body_ = nullptr;
  if (c.shape_.IsNull()) return;
  space_.DestroyShape(c.shape_);
  // Cleared before dispatching, so a callback that gets back here for the same collider finds
  // nothing to remove. The entry in `links_` stays, because the exits still need it.
  c.shape_ = {};
  if (!space_.Draining() && !holdDispatch_) Dispatch();
}

// Goes through the id, not the stored pointer, because the slot's collider may be gone by now.
Collider* PhysicsWorld::ColliderAt(uint32_t slot) const {
  return slot < links_.size() ? Resolve<Collider>(links_[slot].colliderId) : nullptr;
}

// For a removed shape either result may be null: Deliver drops the event without a collider, while
// a null body merely leaves out that listener.
PhysicsWorld::Side PhysicsWorld::SideOf(uint32_t slot, bool removed) const {
  const Link& link = links_[slot];
  if (!removed) return {link.collider, link.rigidbody};
  return {Resolve<Collider>(link.colliderId), Resolve<Rigidbody>(link.rigidbodyId)};
}

// ---------------------------------------------------------------- the step

void PhysicsWorld::OnPhysicsStep(float) {
  // Callbacks may register or unregister components, which would change `colliders_` and `bodies_`
  // while SyncFromTransforms iterates over them.
  holdDispatch_ = true;
  SyncFromTransforms();
  holdDispatch_ = false;
  // Must precede Step, which drops events that are still queued.
  Dispatch();  // exits of colliders re-made while synchronising
  space_.Step();
  SyncToTransforms();
  Dispatch();
}

void PhysicsWorld::Relink() {
  for (Collider* c : colliders_) {
    if (c->shape_.IsNull()) continue;
    // A body on the collider's own object is the nearest there can be.
    if (c->body_ && &c->body_->gameObject() == &c->gameObject()) continue;
    // Only colliders whose nearest body really changed are re-made; the others keep their shape
    // and their running contacts.
    if (FindBody(*c) != c->body_) {
      Detach(*c);
      Attach(*c);
    }
  }
}

void PhysicsWorld::SyncFromTransforms() {
  if (engine_.hierarchyVersion() != seenHierarchy_) {
    seenHierarchy_ = engine_.hierarchyVersion();
    Relink();
  }
  for (Rigidbody* r : bodies_) {
    const Transform& t = r->transform();
    const Vec3 p = t.position();
    const Quat q = t.rotation();
    if (!(p == r->syncedPosition_) || !(q == r->syncedRotation_)) {
      // If only the position changed, the stored angle is reused, since converting the quaternion
      // again need not give exactly the same number.
      const float radians = q == r->syncedRotation_ ? r->syncedRadians_ : ZRadians(q);
      space_.SetBodyPose(r->body_, b2Vec2(p.x, p.y), radians);
      r->syncedPosition_ = p;
      r->syncedRotation_ = q;
      r->syncedRadians_ = radians;
    }
    // `bodyType` is a plain public field that announces no change, so it is copied on every step.
    space_.SetBodyKind(r->body_, r->isKinematic() ? BodyKind::Kinematic : BodyKind::Dynamic);
  }
  for (Collider* c : colliders_) {
    // A detached collider has a null shape, so the next test attaches it again in the same pass,
    // now with the new trigger setting.
    if (!c->shape_.IsNull() && c->isTrigger != c->shapeIsTrigger_) Detach(*c);
    if (c->shape_.IsNull()) {
      Attach(*c);
      continue;
    }
    const Placement at = PlacementOf(*c, c->body_);
    space_.SetShapePlacement(c->shape_, c->Shape(), at.local, at.scale);
  }
}

void PhysicsWorld::SyncToTransforms() {
  for (Rigidbody* r : bodies_) {
    if (!space_.BodyMoved(r->body_)) continue;
    const b2Vec2 p = space_.BodyPosition(r->body_);
    // Only the difference from the last synchronised angle is applied to the transform: from 0.5
    // to 0.75 radians it turns by 0.25, about 14.3 degrees.
    const float radians = space_.BodyAngle(r->body_);
    Transform& t = r->transform();
    t.SetPosition({p.x, p.y, r->syncedPosition_.z});
    // Turn about z only, keeping any other turn the transform has.
    if (radians != r->syncedRadians_) t.SetRotation(Quat::FromZ((radians - r->syncedRadians_) * kRadToDeg) * r->syncedRotation_);
    // Read back instead of storing what was asked for: if the transform rounds the value, the
    // difference would look like a move by game code and teleport the body at the next step.
    r->syncedPosition_ = t.position();
    r->syncedRotation_ = t.rotation();
    r->syncedRadians_ = radians;
  }
}

void PhysicsWorld::Dispatch() {
  space_.DrainEvents([this](const ContactEvent& e) { Deliver(e); });
}

void PhysicsWorld::Deliver(const ContactEvent& e) {
  // Only an exit queued by a removal can name a removed shape.
  const Side sa = SideOf(e.a, e.forced), sb = SideOf(e.b, e.forced);
  if (!sa.collider || !sb.collider) return;
  Collider& a = *sa.collider;
  Collider& b = *sb.collider;
  switch (e.kind) {
    case ContactKind::OverlapBegin:
      SendToSide(a, sa.rigidbody, "OnOverlapBegin", [&](Component& c) { c.OnOverlapBegin(b); });
      SendToSide(b, sb.rigidbody, "OnOverlapBegin", [&](Component& c) { c.OnOverlapBegin(a); });
      break;
    case ContactKind::OverlapStay:
      SendToSide(a, sa.rigidbody, "OnOverlapStay", [&](Component& c) { c.OnOverlapStay(b); });
      SendToSide(b, sb.rigidbody, "OnOverlapStay", [&](Component& c) { c.OnOverlapStay(a); });
      break;
    case ContactKind::OverlapEnd:
      SendToSide(a, sa.rigidbody, "OnOverlapEnd", [&](Component& c) { c.OnOverlapEnd(b); });
      SendToSide(b, sb.rigidbody, "OnOverlapEnd", [&](Component& c) { c.OnOverlapEnd(a); });
      break;
    case ContactKind::CollisionEnter: {
      Penetration p;
      const WorldShape& wa = space_.ShapeInWorld(e.a);
      const WorldShape& wb = space_.ShapeInWorld(e.b);
      if (!FindPenetration(wa, wb, p)) {
        // Fallback when no penetration is found: the normal runs from b's centre to a's and the
        // point lies midway. Centres (0, 3) and (0, 1) give normal (0, 1) and point (0, 2);
        // coinciding centres have no direction, so up is used.
        p.normal = (wa.center - wb.center);
        if (p.normal.Normalize() == 0) p.normal = b2Vec2(0, 1);
        p.point = 0.5f * (wa.center + wb.center);
      }
      // Each side is given the other collider first and the other's body. The point is shared,
      // while the normal is reversed for b.
      const Collision forA{&b, &a, sb.rigidbody, FromB2(p.point), FromB2(p.normal)};
      const Collision forB{&a, &b, sa.rigidbody, FromB2(p.point), FromB2(-p.normal)};
      SendToSide(a, sa.rigidbody, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forA); });
      SendToSide(b, sb.rigidbody, "OnCollisionEnter", [&](Component& c) { c.OnCollisionEnter(forB); });
      break;
    }
  }
}

// ---------------------------------------------------------------- queries

void PhysicsWorld::OverlapCircle(Vec2 center, float radius, std::vector<Collider*>& out) const {
  out.clear();
  std::vector<uint32_t> slots;
  // Transforms are not synchronised first, so the answer reflects the space as it stands.
  space_.OverlapCircle(ToB2(center), radius, slots);
  for (uint32_t slot : slots)
    if (Collider* c = ColliderAt(slot)) out.push_back(c);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction) const {
  uint32_t slot;
  RayHit hit;
  // `slot` and `hit` start uninitialised and may be read only after a hit.
  if (!space_.Raycast(ToB2(origin), ToB2(direction), slot, hit)) return std::nullopt;
  Collider* c = ColliderAt(slot);
  if (!c) return std::nullopt;
  return RaycastHit{c, FromB2(hit.point), FromB2(hit.normal), hit.distance};
}

} // namespace tf
