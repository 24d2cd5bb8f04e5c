#pragma once
// Position, rotation and scale of a game object relative to its parent, and the parent/children
// tree with sibling order. World values are computed from the chain of parents on request and
// kept until the local values on the chain change.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/math/mat4.h"

namespace tf {

class Transform final : public Component {
  TF_COMPONENT(Transform)
public:
  template <class F> static void Fields(F& f) {
    f.Field("localPosition", &Transform::localPosition_);
    f.Field("localRotation", &Transform::localRotation_);
    f.Field("localScale", &Transform::localScale_);
  }

  Vec3 localPosition() const { return localPosition_; }
  Quat localRotation() const { return localRotation_; }
  Vec3 localScale() const { return localScale_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; }
  void SetLocalRotation(Quat r) { localRotation_ = r; }
  void SetLocalScale(Vec3 s) { localScale_ = s; }

  Vec3 position() const;
  Quat rotation() const;
  /// World scale, ignoring rotation between levels (the product of the local scales).
  Vec3 lossyScale() const;
  void SetPosition(Vec3 worldPosition);
  void SetRotation(Quat worldRotation);
  /// Rotation about z in degrees, world (eulerAngles.z of the world rotation).
  float zAngle() const { return rotation().ZDegrees(); }

  Vec3 right() const { return rotation() * Vec3{1, 0, 0}; }
  Vec3 up() const { return rotation() * Vec3{0, 1, 0}; }
  Vec3 forward() const { return rotation() * Vec3{0, 0, 1}; }

  Mat4 localToWorldMatrix() const;
  Mat4 worldToLocalMatrix() const { return localToWorldMatrix().InverseAffine(); }
  Vec3 TransformPoint(Vec3 local) const { return localToWorldMatrix().MultiplyPoint(local); }
  Vec3 InverseTransformPoint(Vec3 world) const { return worldToLocalMatrix().MultiplyPoint(world); }
  void Translate(Vec3 delta) { localPosition_ += delta; }
  void Rotate(float zDegrees) { localRotation_ = localRotation_ * Quat::FromZ(zDegrees); }

  Transform* parent() const { return parent_; }
  /// Re-parents; with worldPositionStays the world position, rotation and scale are kept.
  /// A null parent makes the object a root of its scene. Refuses (logs) a parent inside itself.
  void SetParent(Transform* parent, bool worldPositionStays = true);
  const std::vector<Transform*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  Transform* GetChild(int index) const { return children_.at(size_t(index)); }
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  /// The first child with this name, searched depth-first in order; a '/' separated path
  /// descends one level per name. Null if absent.
  Transform* Find(std::string_view path) const;
  bool IsChildOf(const Transform* ancestor) const;

private:
  friend class GameObject;
  friend class Engine;

  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  Transform* parent_ = nullptr;
  std::vector<Transform*> children_;

  // The world values, computed from the parent's world values and the local ones exactly as a walk
  // up the chain computes them, and kept for as long as the local values (compared bit for bit:
  // the fields are also written directly, by data loading and cloning) and the parent's world
  // values stay the same. `stamp` names one computation, unique over the program's life, so a
  // child sees that its parent's values were computed anew.
  struct World {
    Mat4 matrix;
    Quat rotation;
    Vec3 scale;
    Vec3 fromPosition;
    Quat fromRotation;
    Vec3 fromScale;
    const Transform* fromParent = nullptr;
    uint64_t fromParentStamp = 0;
    uint64_t stamp = 0;  // 0: never computed
  };
  const World& CurrentWorld() const;
  mutable World world_;
};

} // namespace tf
