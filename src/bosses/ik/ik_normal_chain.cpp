/*
 * Solves a jointed chain in one pass from root to tip and turns the joints onto the result. The
 * constructors measure the bones once from the joints' positions; after that only the root's
 * position is read from the scene. UpdateBones first lets UpdatePoints fill `points`, then derives
 * each joint's rotation from two neighbouring points. Those points stay as input for the next
 * solve, so they must not be cleared in between.
 */
#include "bosses/ik/ik_normal_chain.h"

#include <algorithm>
#include <cmath>

namespace tf::ik {
namespace {

Vec3 PositionOf(const Ref<Transform>& t) { return t ? t->position() : Vec3{}; }

} // namespace

std::vector<Bone> IKBase::ConvertBones(const std::vector<Ref<Transform>>& joints) {
  std::vector<Bone> out;
  // Written as i + 1 < size, because size() - 1 would wrap around on an empty list.
  for (size_t i = 0; i + 1 < joints.size(); ++i) {
    Vec3 a = PositionOf(joints[i]), b = PositionOf(joints[i + 1]);
    out.emplace_back(joints[i], (b - a).Normalized(), Vec3::Distance(a, b));
  }
  return out;
}

std::vector<Bone> IKBase::ConvertBones(const std::vector<Ref<Transform>>& joints, const Bone& last) {
  std::vector<Bone> out = ConvertBones(joints);
  out.push_back(last);
  return out;
}

IKNormalChain::IKNormalChain(const std::vector<Ref<Transform>>& joints) {
  angleMultiplier = 1;
  target = joints.empty() ? Vec3{} : PositionOf(joints.back());
  includeFinal = false;
  // Zero points make the first solve's two plane vectors equal, so their cross product, the bend
  // normal, is zero.
  points.assign(joints.size(), Vec3{});
  bones = ConvertBones(joints);
}

IKNormalChain::IKNormalChain(const std::vector<Ref<Transform>>& joints, Vec3 finalUp, float finalLength) {
  angleMultiplier = 1;
  Ref<Transform> last = joints.empty() ? Ref<Transform>() : joints.back();
  target = PositionOf(last) + finalUp * finalLength;
  includeFinal = true;
  points.assign(joints.size() + 1, Vec3{});
  bones = ConvertBones(joints, Bone(last, finalUp, finalLength));
}

Vec3 IKNormalChain::Origine() const { return bones.empty() ? Vec3{} : PositionOf(bones.front().transform); }

void IKNormalChain::UpdatePoints() {
  const size_t m = points.size();
  const size_t count = bones.size();
  if (m < 2 || count + 1 != m) {
    if (!points.empty()) points[0] = Origine();
    return;
  }
  // The plane of the bend, from the previous solve (all zero before the first: no normal).
  const Vec3 nrm = Vec3::Cross(hint - points[0], hint - points[m - 1]).Normalized();
  Vec3 p = Origine();
  for (size_t k = 0; k + 1 < m; ++k) {
    points[k] = p;
    const float length = bones[k].length;
    const Vec3 f = (target - p).Normalized();
    if (k == m - 2) {
      points[k + 1] = p + f * length;  // the last bone points straight at the target
      return;
    }
    if (!(length > 0)) continue;  // a bone of no length: its end stays on its start
    // Example: two bones of length 1 and a target 1.2 away. The first has to cover 1.2 / 2 = 0.6,
    // so c = 0.6 and s = 0.8; its end lies 0.6 forward and 0.8 aside, exactly 1 from the target,
    // which the last bone then meets. The clamp keeps acos in range when the target is too far.
    float c = Clamp01((Vec3::Distance(target, p) / float(count - k)) / length);
    if (angleMultiplier != 1) c = std::cos(std::acos(c) * angleMultiplier);
    const float s = std::sqrt(std::max(0.0f, 1 - c * c));
    Vec3 side = Vec3::Cross(f, nrm).Normalized();
    // The cross product's sign depends on the old plane, so the side is flipped to face the hint.
    if (Vec3::Dot(side, hint - p) < 0) side = -side;
    p = p + f * (c * length) + side * (s * length);
  }
}

bool IKNormalChain::SolvedRotation(size_t i, Quat& out) const {
  const Bone& bone = bones[i];
  const Vec3 dir = (points[i + 1] - points[i]).Normalized();
  if (dir.Length() == 0 || bone.up.Normalized().Length() == 0) return false;
  // From the bone's set-up direction onto the solved one, on top of the joint's set-up rotation.
  out = Quat::FromToRotation(bone.up, dir) * bone.restRotation;
  return true;
}

void IKNormalChain::UpdateBones() {
  UpdatePoints();
  if (points.size() != bones.size() + 1) return;
  // Root first: turning a joint also turns the joints parented under it, and their own world
  // rotations, set afterwards, correct that.
  for (size_t i = 0; i < bones.size(); ++i) {
    Transform* joint = bones[i].transform.Get();
    Quat goal;
    if (joint && SolvedRotation(i, goal)) joint->SetRotation(goal);
  }
}

void IKNormalChain::UpdateBones(float deltaTime) {
  UpdatePoints();
  if (points.size() != bones.size() + 1) return;
  // The time itself is the blend weight: 0.02 turns each joint 2% of the remaining way, and 1 or
  // more turns it fully.
  const float t = Clamp01(deltaTime);
  for (size_t i = 0; i < bones.size(); ++i) {
    Transform* joint = bones[i].transform.Get();
    Quat goal;
    if (!joint || !SolvedRotation(i, goal)) continue;
    joint->SetRotation(Quat::Slerp(joint->rotation(), goal, t));
  }
}

} // namespace tf::ik
