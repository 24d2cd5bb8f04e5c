/*
 * Computes world-space values from a tree of local ones and edits the sibling order. World values
 * are pulled, not pushed: a setter only writes local fields, and the next read walks up to the
 * root and recomputes whichever cached levels no longer match. Re-parenting goes to the engine,
 * while sibling moves edit the parent's child list, or the scene's root list, directly and then
 * notify the engine.
 */
#include "runtime/core/transform.h"

#include <algorithm>
#include <atomic>
#include <cstring>

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"

namespace tf {

TF_REGISTER_COMPONENT(Transform)

namespace {

// Compares bytes, not values: 0.0 and -0.0 count as different, while a NaN with unchanged bits
// counts as equal and does not force a recompute on each read.
template <typename T> bool SameBits(const T& a, const T& b) { return std::memcmp(&a, &b, sizeof(T)) == 0; }

// Stamps handed out start at 1, which leaves 0 free to mean both "never computed" and "no parent".
std::atomic<uint64_t> g_worldStamps{0};

} // namespace

// Recurses to the root even on a cache hit, because a change higher up shows only as a new parent
// stamp. A recomputed parent gets a fresh stamp, so each child then misses in turn.
const Transform::World& Transform::CurrentWorld() const {
  const World* parentWorld = parent_ ? &parent_->CurrentWorld() : nullptr;
  const uint64_t parentStamp = parentWorld ? parentWorld->stamp : 0;
  World& w = world_;
  if (w.stamp != 0 && w.fromParent == parent_ && w.fromParentStamp == parentStamp &&
      SameBits(w.fromPosition, localPosition_) && SameBits(w.fromRotation, localRotation_) &&
      SameBits(w.fromScale, localScale_))
    return w;
  Mat4 local = Mat4::TRS(localPosition_, localRotation_, localScale_);
  w.matrix = parentWorld ? parentWorld->matrix * local : local;
  w.rotation = parentWorld ? parentWorld->rotation * localRotation_ : localRotation_;
  w.scale = parentWorld ? Vec3::Scale(parentWorld->scale, localScale_) : localScale_;
  w.fromPosition = localPosition_;
  w.fromRotation = localRotation_;
  w.fromScale = localScale_;
  w.fromParent = parent_;
  w.fromParentStamp = parentStamp;
  w.stamp = g_worldStamps.fetch_add(1, std::memory_order_relaxed) + 1;
  return w;
}

Mat4 Transform::localToWorldMatrix() const { return CurrentWorld().matrix; }

Vec3 Transform::position() const {
  // Needs only the parent's cached matrix, so this transform's own cache is neither consulted nor
  // refreshed.
  return parent_ ? parent_->CurrentWorld().matrix.MultiplyPoint(localPosition_) : localPosition_;
}

Quat Transform::rotation() const { return parent_ ? parent_->CurrentWorld().rotation * localRotation_ : localRotation_; }

Vec3 Transform::lossyScale() const {
  return parent_ ? Vec3::Scale(parent_->CurrentWorld().scale, localScale_) : localScale_;
}

void Transform::SetPosition(Vec3 world) {
  localPosition_ = parent_ ? parent_->InverseTransformPoint(world) : world;
}

void Transform::SetRotation(Quat world) {
  // From world = parent * local follows local = inverse(parent) * world; normalizing removes the
  // rounding error of the product.
  localRotation_ = parent_ ? (parent_->rotation().Inverse() * world).Normalized() : world;
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  Engine::Current().Reparent(*this, parent, worldPositionStays);
}

int Transform::GetSiblingIndex() const {
  const std::vector<Transform*>* list = nullptr;
  std::vector<Transform*> roots;
  if (parent_) {
    list = &parent_->children_;
  } else {
    for (GameObject* r : gameObject().scene()->roots()) roots.push_back(&r->transform());
    list = &roots;
  }
  auto it = std::find(list->begin(), list->end(), this);
  return it == list->end() ? -1 : int(it - list->begin());
}

// The index counts positions after this object is taken out. In [A, B, C], moving A to 2 gives [B,
// C, A], and 5 is clamped to 2 with the same result.
void Transform::SetSiblingIndex(int index) {
  if (parent_) {
    auto& v = parent_->children_;
    v.erase(std::find(v.begin(), v.end(), this));
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, this);
  } else {
    auto& v = gameObject().scene()->roots_;
    GameObject* self = &gameObject();
    v.erase(std::find(v.begin(), v.end(), self));
    index = std::clamp(index, 0, int(v.size()));
    v.insert(v.begin() + index, self);
  }
  Engine::Current().NoteSiblingOrder(*this);
}

// Each name is matched against the direct children of the object reached so far, and the first
// match wins: "a/b" takes child a, then its child b. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* at = this;
  while (!path.empty()) {
    size_t slash = path.find('/');
    std::string_view name = path.substr(0, slash);
    const Transform* next = nullptr;
    for (Transform* c : at->children_)
      if (c->gameObject().name() == name) { next = c; break; }
    if (!next) return nullptr;
    at = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(at);
}

// A transform counts as a child of itself; a null ancestor gives false.
bool Transform::IsChildOf(const Transform* ancestor) const {
  for (const Transform* t = this; t; t = t->parent_)
    if (t == ancestor) return true;
  return false;
}

} // namespace tf
