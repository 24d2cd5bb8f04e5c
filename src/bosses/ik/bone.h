#pragma once
// `Bone`: one bone of a jointed chain: the joint's object, the bone's direction in world space at
// set-up (`up`) and its length in world units. The joint's world rotation at set-up is kept too, so
// a joint whose parent was already turned is turned on from there.
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf::ik {

struct Bone {
  Ref<Transform> transform;  // the joint's object
  Vec3 up;                   // the bone's direction at set-up, world space (not necessarily unit)
  float length = 0;          // world units
  Quat restRotation;         // the joint's world rotation at set-up

  Bone() = default;
  /// Stores the three values as given; the rest rotation is the joint's current world rotation.
  Bone(Ref<Transform> joint, Vec3 localUp, float boneLength)
      : transform(joint), up(localUp), length(boneLength),
        restRotation(joint ? joint->rotation() : Quat::Identity()) {}
};

} // namespace tf::ik
