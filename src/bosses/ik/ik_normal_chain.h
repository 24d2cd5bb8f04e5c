#pragma once
// `IKNormalChain`: a planar, single-pass solver. Walking from the root, each bone leans away from
// the line to the target by the angle whose cosine is the share of the remaining distance that it
// has to cover (the distance left, spread evenly over the bones left, over this bone's length),
// toward the side of `hint`; the last bone points straight at the target. A target beyond reach
// lays the chain out straight toward it.
//
// The plane of the bend goes through the hint and the previous solve's root and tip, so the chain
// keeps bending the same way from frame to frame; on the first solve (or a degenerate plane) the
// chain lies straight for that frame.
//
// Never NaN: a zero vector normalises to zero, a bone of zero length is skipped (its end stays on
// its start), a chain without bones solves to its root.
#include <vector>

#include "bosses/ik/ik_base.h"

namespace tf::ik {

class IKNormalChain : public IKBase {
public:
  /// A chain through the joints, n joints giving n - 1 bones and n points.
  explicit IKNormalChain(const std::vector<Ref<Transform>>& joints);
  /// The same chain and a final bone on the last joint, along `finalUp` (world) for `finalLength`:
  /// n bones and n + 1 points.
  IKNormalChain(const std::vector<Ref<Transform>>& joints, Vec3 finalUp, float finalLength);

  bool includeFinal = false;
  Vec3 hint;                    // world point the chain bends toward
  float angleMultiplier = 1;    // scales every bend angle (0: straight, 2: doubled)
  std::vector<Bone> bones;      // root first

  const std::vector<Bone>& Bones() const override { return bones; }
  /// World position of the first bone's joint (the origin when there is none, or it is gone).
  Vec3 Origine() const;
  float GetBoneLength(int boneIndex) const { return bones.at(size_t(boneIndex)).length; }

  void UpdateBones() override;
  void UpdateBones(float deltaTime) override;

protected:
  void UpdatePoints() override;

private:
  /// The world rotation that lays bone `i` along its solved segment (none when the segment has no
  /// direction: the bone keeps its rotation).
  bool SolvedRotation(size_t i, Quat& out) const;
};

} // namespace tf::ik
