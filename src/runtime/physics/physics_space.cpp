/*
 * Moves bodies to their requested poses, pushes dynamic ones out of solid shapes, and turns the
 * overlaps that remain into enter, stay and exit events. Bodies and shapes live in slot arrays
 * reached through generation-checked handles, and world_ holds the placed geometry of each shape
 * slot, which must be refreshed whenever a pose, local transform, description or scale changes.
 * Step compares the sorted pairs it finds with those of the step before. Removing a shape between
 * steps edits that stored contact list by flagging entries, so a removed slot stays out of use
 * until the next step begins. Queries read world_ directly and see changes made since the step.
 */
#include "runtime/physics/physics_space.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "runtime/physics/pair_keys.h"

namespace tf {
namespace {

// A dynamic body is pushed out until it overlaps a solid shape by this much (units): the pair
// stays in contact, so resting against a wall is one collision enter, not one per step.
constexpr float kAllowedPenetration = 0.005f;
// Pushing a body out of one shape can press it into another, so the pass repeats up to this many
// times and stops early once nothing moves. Overlap left after the last pass waits for the next
// step.
constexpr int kPushOutIterations = 4;

// Exact comparison on purpose: a tolerance would let many tiny changes go by without the shape
// being placed again.
bool SamePlacement(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.c == b.q.c && a.q.s == b.q.s;
}

// Entry distance of a ray into a box, or false when it misses (`inv` = 1 / direction).
bool RayHitsBox(const b2AABB& box, b2Vec2 origin, b2Vec2 inv, float& entry) {
  // Starting at 0 gives a box around the origin the entry distance 0 and rejects boxes behind the
  // ray.
  float t0 = 0, t1 = std::numeric_limits<float>::infinity();
  for (int axis = 0; axis < 2; ++axis) {
    const float o = axis == 0 ? origin.x : origin.y, d = axis == 0 ? inv.x : inv.y;
    const float lo = axis == 0 ? box.lowerBound.x : box.lowerBound.y, hi = axis == 0 ? box.upperBound.x : box.upperBound.y;
    // The ray runs parallel to this axis, so it hits only if the origin already lies between the
    // two sides. Multiplying instead could give 0 * infinity, which is NaN.
    if (std::isinf(d)) {
      if (o < lo || o > hi) return false;
      continue;
    }
    // Distances to the two sides, swapped when the ray runs toward lower coordinates. For sides 2
    // and 4, origin 0 and inverse 1 they are 2 and 4; with inverse -1 they become -4 and -2, and
    // t1 = -2 falls below t0 = 0, a miss.
    float a = (lo - o) * d, b = (hi - o) * d;
    if (a > b) std::swap(a, b);
    t0 = std::max(t0, a);
    t1 = std::min(t1, b);
    if (t0 > t1) return false;
  }
  entry = t0;
  return true;
}

} // namespace

// ---------------------------------------------------------------- bodies

PhysicsSpace::BodySlot* PhysicsSpace::Body(BodyId id) {
  if (id.index >= bodies_.size()) return nullptr;
  BodySlot& b = bodies_[id.index];
  // A reused slot has a newer generation, so an old handle to it resolves to null here, and the
  // methods built on this lookup then do nothing or return a default.
  return b.alive && b.generation == id.generation ? &b : nullptr;
}
const PhysicsSpace::BodySlot* PhysicsSpace::Body(BodyId id) const {
  return const_cast<PhysicsSpace*>(this)->Body(id);
}

BodyId PhysicsSpace::CreateBody(BodyKind kind, b2Vec2 position, float radians) {
  uint32_t index;
  if (!freeBodies_.empty()) {
    index = freeBodies_.back();
    freeBodies_.pop_back();
  } else {
    index = uint32_t(bodies_.size());
    bodies_.emplace_back();
  }
  BodySlot& b = bodies_[index];
  // The generation outlives the reset, otherwise handles to the slot's previous body could match
  // the new one.
  uint32_t generation = b.generation;
  b = BodySlot{};
  b.generation = generation;
  b.alive = true;
  b.kind = kind;
  b.pose.Set(position, radians);
  b.angle = radians;
  return {index, generation};
}

void PhysicsSpace::DestroyBody(BodyId id) {
  BodySlot* b = Body(id);
  if (!b) return;
  // DestroyShape unlinks the shape it removes, so the list head advances each time until the list
  // is empty. This must happen while the body is still alive in its slot, since the shapes point
  // back to it by index.
  while (b->firstShape != kNone) {
    const uint32_t s = b->firstShape;
    DestroyShape({s, shapes_[s].generation});
    b = &bodies_[id.index];
  }
  b->alive = false;
  // Handles given out so far stop matching. Generation 0 marks a null handle, so a wrapped counter
  // skips it.
  if (++b->generation == 0) b->generation = 1;
  freeBodies_.push_back(id.index);
}

bool PhysicsSpace::IsAlive(BodyId id) const { return Body(id) != nullptr; }

void PhysicsSpace::SetBodyKind(BodyId id, BodyKind kind) {
  if (BodySlot* b = Body(id)) b->kind = kind;
}
BodyKind PhysicsSpace::GetBodyKind(BodyId id) const {
  const BodySlot* b = Body(id);
  return b ? b->kind : BodyKind::Dynamic;
}

void PhysicsSpace::SetBodyPose(BodyId id, b2Vec2 position, float radians) {
  BodySlot* b = Body(id);
  if (!b) return;
  // The angle is compared in radians as it was given, because the pose holds only its sine and
  // cosine, which are equal for angles a full turn apart.
  if (b->pose.p.x == position.x && b->pose.p.y == position.y && b->angle == radians) return;
  b->pose.Set(position, radians);
  b->angle = radians;
  PlaceBodyShapes(id.index);
}

// Only records the target; Step applies it and clears the flag. A second call before the step
// replaces the first, and a position target leaves the angle alone.
void PhysicsSpace::MoveBody(BodyId id, b2Vec2 position) {
  if (BodySlot* b = Body(id)) {
    b->target = position;
    b->hasTarget = true;
  }
}

void PhysicsSpace::RotateBody(BodyId id, float radians) {
  if (BodySlot* b = Body(id)) {
    b->targetAngle = radians;
    b->hasTargetAngle = true;
  }
}

b2Vec2 PhysicsSpace::BodyPosition(BodyId id) const {
  const BodySlot* b = Body(id);
  return b ? b->pose.p : b2Vec2(0, 0);
}
float PhysicsSpace::BodyAngle(BodyId id) const {
  const BodySlot* b = Body(id);
  return b ? b->angle : 0.0f;
}
bool PhysicsSpace::BodyMoved(BodyId id) const {
  const BodySlot* b = Body(id);
  return b && b->moved;
}

// ---------------------------------------------------------------- shapes

ShapeId PhysicsSpace::CreateShape(BodyId body, const ShapeDesc& desc, bool isTrigger, const b2Transform& local,
                                  b2Vec2 scale, uint64_t user) {
  uint32_t index;
  if (!freeShapes_.empty()) {
    index = freeShapes_.back();
    freeShapes_.pop_back();
  } else {
    index = uint32_t(shapes_.size());
    shapes_.emplace_back();
    // world_ runs parallel to shapes_ and is indexed by the same slot, so both must grow together.
    world_.emplace_back();
  }
  ShapeSlot& s = shapes_[index];
  const uint32_t generation = s.generation;
  s = ShapeSlot{};
  s.generation = generation;
  s.alive = true;
  s.desc = desc;
  s.trigger = isTrigger;
  s.local = local;
  s.scale = scale;
  s.user = user;
  if (BodySlot* b = Body(body)) {
    s.body = int32_t(body.index);
    // The new shape becomes the head of the body's doubly linked list, which lets DestroyShape
    // unlink it without a search.
    s.nextInBody = b->firstShape;
    if (b->firstShape != kNone) shapes_[b->firstShape].prevInBody = index;
    b->firstShape = index;
  }
  ++shapeCount_;
  // Placed at once, so queries can find the shape before the next step; its contacts are only
  // found in that step.
  Place(index);
  return {index, generation};
}

bool PhysicsSpace::IsAlive(ShapeId id) const {
  return id.index < shapes_.size() && shapes_[id.index].alive && shapes_[id.index].generation == id.generation;
}

void PhysicsSpace::DestroyShape(ShapeId id) {
  if (!IsAlive(id)) return;
  const uint32_t slot = id.index;
  ShapeSlot& s = shapes_[slot];
  if (s.contacts > 0) {
    // End its contacts: flag them in the contact list, and queue an exit for each trigger pair
    // whose enter was handed out (a pending enter is skipped instead, so both never show).
    if (!indexValid_) BuildContactIndex();
    // The index lists, for each slot, the positions of its pairs in contacts_. It stays usable
    // over several removals because they only flag entries and never move them.
    for (uint32_t i = indexStart_[slot]; i < indexStart_[slot + 1]; ++i) {
      const uint32_t at = indexEntries_[i];
      // The shape on the other side was removed earlier and has already ended this pair.
      if (ended_[at]) continue;
      ended_[at] = 1;
      ++endedContacts_;
      const uint64_t key = contacts_[at];
      const uint32_t first = PairFirst(key), second = PairSecond(key);
      const uint32_t other = first == slot ? second : first;
      --shapes_[other].contacts;
      if ((s.trigger || shapes_[other].trigger) && !EnterPending(key))
        queue_.push_back({ContactKind::OverlapEnd, true, first, second, 0});
    }
    s.contacts = 0;
  }
  if (s.body >= 0) {
    if (s.prevInBody != kNone) shapes_[s.prevInBody].nextInBody = s.nextInBody;
    else bodies_[size_t(s.body)].firstShape = s.nextInBody;
    if (s.nextInBody != kNone) shapes_[s.nextInBody].prevInBody = s.prevInBody;
  }
  s.alive = false;
  if (++s.generation == 0) s.generation = 1;
  // The slot is held back rather than freed, since contacts_ and queued events still name it; a
  // new shape in it would be mistaken for the old one.
  retiredShapes_.push_back(slot);
  --shapeCount_;
}

void PhysicsSpace::SetShapePlacement(ShapeId id, const ShapeDesc& desc, const b2Transform& local, b2Vec2 scale) {
  if (!IsAlive(id)) return;
  ShapeSlot& s = shapes_[id.index];
  if (s.desc == desc && SamePlacement(s.local, local) && s.scale.x == scale.x && s.scale.y == scale.y) return;
  s.desc = desc;
  s.local = local;
  s.scale = scale;
  Place(id.index);
}

// A shape on a body combines the body's pose with its local transform; for a shape without one
// (negative body index) the local transform is already the world transform.
void PhysicsSpace::Place(uint32_t slot) {
  const ShapeSlot& s = shapes_[slot];
  world_[slot] = s.body >= 0 ? MakeWorldShape(s.desc, b2Mul(bodies_[size_t(s.body)].pose, s.local), s.scale)
                             : MakeWorldShape(s.desc, s.local, s.scale);
}

void PhysicsSpace::PlaceBodyShapes(uint32_t body) {
  for (uint32_t s = bodies_[body].firstShape; s != kNone; s = shapes_[s].nextInBody) Place(s);
}

// ---------------------------------------------------------------- the step

void PhysicsSpace::Step() {
  // Slots retired since the last step become reusable now. Nothing creates a shape during the
  // step, so Diff can still skip their flagged contacts before a slot gets a new owner.
  for (uint32_t slot : retiredShapes_) freeShapes_.push_back(slot);
  retiredShapes_.clear();
  queue_.clear();

  for (uint32_t i = 0; i < bodies_.size(); ++i) {
    BodySlot& b = bodies_[i];
    b.moved = false;
    if (!b.alive || (!b.hasTarget && !b.hasTargetAngle)) continue;
    const b2Vec2 p = b.hasTarget ? b.target : b.pose.p;
    const float angle = b.hasTargetAngle ? b.targetAngle : b.angle;
    // Targets are used up even when they equal the current pose, so a request lasts for one step
    // only.
    b.hasTarget = b.hasTargetAngle = false;
    if (p.x == b.pose.p.x && p.y == b.pose.p.y && angle == b.angle) continue;
    // The sine and cosine are recomputed only when the angle really changes.
    if (angle != b.angle) b.pose.q.Set(angle);
    b.pose.p = p;
    b.angle = angle;
    b.moved = true;
    PlaceBodyShapes(i);
  }

  BuildGrid();
  // The grid holds copies of the bounding boxes, so pushed bodies need a rebuild before pairs are
  // searched.
  if (PushOutDynamicBodies()) BuildGrid();
  FindPairs();
  Diff();
}

void PhysicsSpace::BuildGrid() {
  items_.clear();
  for (uint32_t slot = 0; slot < shapes_.size(); ++slot) {
    const ShapeSlot& s = shapes_[slot];
    if (s.alive) items_.push_back({world_[slot].aabb, slot, uint32_t(s.body + 1)});
  }
  grid_.Build(items_);
}

// Only dynamic bodies are pushed, and only by solid shapes of something other than themselves.
// Returns whether any body moved, in any pass.
bool PhysicsSpace::PushOutDynamicBodies() {
  bool anyMoved = false;
  for (int iteration = 0; iteration < kPushOutIterations; ++iteration) {
    bool moved = false;
    for (uint32_t i = 0; i < bodies_.size(); ++i) {
      if (!bodies_[i].alive || bodies_[i].kind != BodyKind::Dynamic) continue;
      for (uint32_t s = bodies_[i].firstShape; s != kNone; s = shapes_[s].nextInBody) {
        if (shapes_[s].trigger) continue;
        const b2AABB box = world_[s].aabb;  // a copy: the body may move during the query
        grid_.Query(box, [&](const UniformGrid::Item& item) {
          const ShapeSlot& other = shapes_[item.id];
          if (other.body == int32_t(i) || other.trigger) return;
          Penetration p;
          if (!FindPenetration(world_[s], world_[item.id], p) || p.depth <= kAllowedPenetration) return;
          const bool otherDynamic = other.body >= 0 && bodies_[size_t(other.body)].kind == BodyKind::Dynamic;
          const float share = otherDynamic ? 0.5f : 1.0f;
          // The normal points from the other shape toward this one, so this body moves along it
          // and a dynamic partner moves the opposite way. At depth 0.025 the excess is 0.02:
          // against a static or non-dynamic body this one takes all of it, while two dynamic
          // bodies take 0.01 each.
          const b2Vec2 push = ((p.depth - kAllowedPenetration) * share) * p.normal;
          bodies_[i].pose.p += push;
          bodies_[i].moved = true;
          // Placed again right away, so the next test in this same query measures the overlap that
          // is left rather than correcting the old one twice.
          PlaceBodyShapes(i);
          if (otherDynamic) {
            BodySlot& ob = bodies_[size_t(other.body)];
            ob.pose.p -= push;
            ob.moved = true;
            PlaceBodyShapes(uint32_t(other.body));
          }
          moved = true;
        });
      }
    }
    anyMoved |= moved;
    if (!moved) break;
  }
  return anyMoved;
}

void PhysicsSpace::FindPairs() {
  found_.clear();
  grid_.ForEachPair([&](const UniformGrid::Item& a, const UniformGrid::Item& b) {
    if (Overlaps(world_[a.id], world_[b.id])) found_.push_back(PairKey(a.id, b.id));
  });
  // Diff's merge and the binary search in EnterPending both depend on this order.
  SortPairKeys(found_, uint32_t(shapes_.size()), scratch_, counts_);
}

// Groups contact positions by shape slot with a counting sort. For pairs (0,1) and (0,2) among
// three slots, indexStart_ becomes 0, 2, 3, 4 and indexEntries_ 0, 1, 0, 1: slot 0 owns the first
// two entries, slots 1 and 2 one each.
void PhysicsSpace::BuildContactIndex() {
  indexStart_.assign(shapes_.size() + 1, 0);
  for (const uint64_t key : contacts_) {
    ++indexStart_[PairFirst(key) + 1];
    ++indexStart_[PairSecond(key) + 1];
  }
  for (size_t i = 1; i < indexStart_.size(); ++i) indexStart_[i] += indexStart_[i - 1];
  indexEntries_.resize(contacts_.size() * 2);
  std::vector<uint32_t>& fill = counts_;  // the sort's buffer is free between steps
  fill.assign(indexStart_.begin(), indexStart_.end() - 1);
  for (uint32_t at = 0; at < contacts_.size(); ++at) {
    indexEntries_[fill[PairFirst(contacts_[at])]++] = at;
    indexEntries_[fill[PairSecond(contacts_[at])]++] = at;
  }
  indexValid_ = true;
}

// Tells whether the pair began in the last step and its enter is not yet marked delivered. The
// search works because Diff fills fresh_ in key order, with delivered_ parallel to it.
bool PhysicsSpace::EnterPending(uint64_t key) const {
  auto it = std::lower_bound(fresh_.begin(), fresh_.end(), key);
  return it != fresh_.end() && *it == key && !delivered_[size_t(it - fresh_.begin())];
}

// Walks the old and new pair lists together, both sorted by key. A key only in the old list is an
// exit, only in the new one an enter, and in both a stay. With old keys 3, 5 and new keys 5, 8,
// pair 3 exits, 5 stays and 8 enters. Solid pairs report nothing but their enter.
void PhysicsSpace::Diff() {
  enters_.clear();
  stays_.clear();
  fresh_.clear();
  auto isTrigger = [&](uint64_t key) { return shapes_[PairFirst(key)].trigger || shapes_[PairSecond(key)].trigger; };
  auto exit = [&](uint64_t key) {
    --shapes_[PairFirst(key)].contacts;
    --shapes_[PairSecond(key)].contacts;
    if (isTrigger(key)) queue_.push_back({ContactKind::OverlapEnd, false, PairFirst(key), PairSecond(key), 0});
  };
  auto enter = [&](uint64_t key) {
    ++shapes_[PairFirst(key)].contacts;
    ++shapes_[PairSecond(key)].contacts;
    const bool trigger = isTrigger(key);
    // The last value is the pair's position in fresh_, so it must be read before the key is added
    // below.
    enters_.push_back({trigger ? ContactKind::OverlapBegin : ContactKind::CollisionEnter, false, PairFirst(key),
                       PairSecond(key), uint32_t(fresh_.size())});
    fresh_.push_back(key);
    // A trigger pair stays on every step it overlaps, the first one included.
    if (trigger) stays_.push_back({ContactKind::OverlapStay, false, PairFirst(key), PairSecond(key), 0});
  };
  size_t i = 0, j = 0;
  while (i < contacts_.size() || j < found_.size()) {
    if (i < contacts_.size() && ended_[i]) {  // ended by a removal: its exit went out then
      ++i;
      continue;
    }
    if (j == found_.size() || (i < contacts_.size() && contacts_[i] < found_[j])) {
      exit(contacts_[i++]);
    } else if (i == contacts_.size() || found_[j] < contacts_[i]) {
      enter(found_[j++]);
    } else {
      const uint64_t key = found_[j];
      if (isTrigger(key)) stays_.push_back({ContactKind::OverlapStay, false, PairFirst(key), PairSecond(key), 0});
      ++i;
      ++j;
    }
  }
  delivered_.assign(fresh_.size(), 0);
  // Exits are already in the queue, so the order is exits, then enters, then stays, each group
  // sorted by key.
  queue_.insert(queue_.end(), enters_.begin(), enters_.end());
  queue_.insert(queue_.end(), stays_.begin(), stays_.end());
  // The new pairs become the reference for the next step. The flags and the index refer to
  // positions in the old list, so they are reset with it.
  contacts_.swap(found_);
  ended_.assign(contacts_.size(), 0);
  endedContacts_ = 0;
  indexValid_ = false;
}

// ---------------------------------------------------------------- queries

void PhysicsSpace::OverlapCircle(b2Vec2 center, float radius, std::vector<uint32_t>& out) const {
  out.clear();
  const b2Vec2 r(radius, radius);
  b2AABB box;
  box.lowerBound = center - r;
  box.upperBound = center + r;
  // Scans the slots instead of the grid, which would miss shapes created or moved since the last
  // step. The result comes out in ascending slot order.
  for (uint32_t slot = 0; slot < shapes_.size(); ++slot) {
    if (!shapes_[slot].alive || !b2TestOverlap(box, world_[slot].aabb)) continue;
    if (tf::OverlapsCircle(world_[slot], center, radius)) out.push_back(slot);
  }
}

bool PhysicsSpace::Raycast(b2Vec2 origin, b2Vec2 direction, uint32_t& outSlot, RayHit& outHit) const {
  const float length = direction.Length();
  // Written as a negation so that a NaN length is refused along with zero.
  if (!(length > 0) || !std::isfinite(length)) return false;
  const b2Vec2 d = (1.0f / length) * direction;
  const float inf = std::numeric_limits<float>::infinity();
  // A zero component gets positive infinity, which RayHitsBox takes as parallel to that axis.
  const b2Vec2 inv(d.x != 0 ? 1.0f / d.x : inf, d.y != 0 ? 1.0f / d.y : inf);
  bool found = false;
  for (uint32_t slot = 0; slot < shapes_.size(); ++slot) {
    float entry;
    if (!shapes_[slot].alive || !RayHitsBox(world_[slot].aabb, origin, inv, entry)) continue;
    // A shape cannot be hit before its box is entered, so a box entered at 4 cannot beat a hit at
    // 3 and the exact test is skipped.
    if (found && entry > outHit.distance) continue;
    RayHit hit;
    if (!RayCast(world_[slot], origin, d, hit)) continue;
    // Strictly nearer only, so of two hits at the same distance the lower slot wins.
    if (!found || hit.distance < outHit.distance) {
      found = true;
      outHit = hit;
      outSlot = slot;
    }
  }
  return found;
}

} // namespace tf
