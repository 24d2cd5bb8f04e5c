#pragma once
// `IKBase`: a solver that bends a chain of bones so that its tip reaches `target`. `points` are the
// solved joint positions, root first; they are kept between solves (the next solve reads them).
#include <vector>

#include "bosses/ik/bone.h"

namespace tf::ik {

class IKBase {
public:
  virtual ~IKBase() = default;

  Vec3 target;               // world point the tip should reach
  std::vector<Vec3> points;  // solved joint positions, root first (world units)

  virtual const std::vector<Bone>& Bones() const = 0;
  /// Solves, then turns every bone onto its solved segment.
  virtual void UpdateBones() = 0;
  /// Solves, then turns every bone part of the way (`deltaTime`, clamped to [0, 1]) onto it.
  virtual void UpdateBones(float deltaTime) = 0;

  /// Solves and returns the joint positions.
  const std::vector<Vec3>& GetPoints() {
    UpdatePoints();
    return points;
  }

  /// One bone per pair of consecutive joints: from joint i toward joint i + 1, as long as their
  /// distance. Positions are read now. Fewer than two joints give no bone.
  static std::vector<Bone> ConvertBones(const std::vector<Ref<Transform>>& joints);
  /// The same bones followed by `last`.
  static std::vector<Bone> ConvertBones(const std::vector<Ref<Transform>>& joints, const Bone& last);

protected:
  virtual void UpdatePoints() = 0;
};

} // namespace tf::ik
