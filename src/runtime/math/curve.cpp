/*
 * Keeps its keys in time order at both ways in, sorting or inserting, since insertion and
 * evaluation find their place by binary search.
 */
#include "runtime/math/curve.h"

#include <algorithm>

namespace tf {

Curve::Curve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(), [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

Curve::Curve(std::initializer_list<Point> points) {
  // Tangents start at 0 and are set in a second pass, because a key's slope needs the neighbour
  // that comes after it.
  for (const Point& p : points) AddKey({p.time, p.value, 0, 0});
  for (size_t i = 0; i < keys_.size(); ++i) SmoothTangents(i);
}

void Curve::AddKey(Keyframe key) {
  // A key with the time of an existing one goes in behind it, so keys of equal time keep their
  // insertion order.
  auto at = std::upper_bound(keys_.begin(), keys_.end(), key.time, [](float t, const Keyframe& k) { return t < k.time; });
  keys_.insert(at, key);
}

void Curve::SmoothTangents(size_t index) {
  if (index >= keys_.size() || keys_.size() < 2) return;
  const Keyframe& before = keys_[index == 0 ? 0 : index - 1];
  const Keyframe& after = keys_[index + 1 == keys_.size() ? index : index + 1];
  float dt = after.time - before.time;
  float slope = dt > 0 ? (after.value - before.value) / dt : 0;
  keys_[index].inTangent = slope;
  keys_[index].outTangent = slope;
}

float Curve::Evaluate(float time) const {
  if (keys_.empty()) return 0;
  if (time <= keys_.front().time) return keys_.front().value;
  if (time >= keys_.back().time) return keys_.back().value;
  // First key later than `time`; the segment is [right - 1, right].
  auto right = std::upper_bound(keys_.begin(), keys_.end(), time, [](float t, const Keyframe& k) { return t < k.time; });
  const Keyframe& k1 = *right;
  const Keyframe& k0 = *(right - 1);
  float dt = k1.time - k0.time;
  if (dt <= 0) return k1.value;
  float s = (time - k0.time) / dt;
  float s2 = s * s, s3 = s2 * s;
  float h00 = 2 * s3 - 3 * s2 + 1;
  float h10 = s3 - 2 * s2 + s;
  float h01 = -2 * s3 + 3 * s2;
  float h11 = s3 - s2;
  // Tangents are slopes per unit of time, so they are scaled by dt to fit s in 0..1. For smooth
  // points (0, 1), (0.5, 1.2), (1, 1) at 0.25: s = 0.5, 0.5 + 0.125 * 0.5 * 0.4 + 0.6 - 0 = 1.125.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

} // namespace tf
