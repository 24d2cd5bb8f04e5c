#include "enemies/bezier_curve.h"

#include <cmath>

#include "runtime/core/transform.h"

namespace tf {

TF_REGISTER_COMPONENT(BezierCurve)

namespace {
Vec3 PositionOf(const Ref<Transform>& t) { return t ? t->position() : Vec3{}; }
Vec3 ClampedLerp(Vec3 a, Vec3 b, float t) { return Vec3::Lerp(a, b, Clamp01(t)); }
} // namespace

void BezierCurve::OnCreate() {
  SetCurrentPoint(0);
  SetPercentage(0);
}

void BezierCurve::SetCurrentPoint(int32_t index) {
  const int64_t n = int64_t(controlPoints.size());
  if (n == 0) {
    currentPoint = 0;
    return;
  }
  currentPoint = int32_t(((int64_t(index) % n) + n) % n);
}

void BezierCurve::SetPercentage(float value) {
  if (!std::isfinite(value)) return;
  // Whole steps at once rather than one at a time: a large value rolls over in constant time, and a
  // value beyond float's integer precision (where v - 1 == v) cannot loop for ever.
  const int64_t n = std::max<int64_t>(1, int64_t(controlPoints.size()));
  double v = value;
  int64_t shift = 0;  // segments to move: negative = earlier points
  if (v > 1) {
    double k = std::ceil(v - 1);
    v -= k;
    shift = -int64_t(std::fmod(k, double(n)));
  } else if (v < 0) {
    double k = std::ceil(-v);
    v += k;
    shift = int64_t(std::fmod(k, double(n)));
  }
  percentage = float(v);
  if (shift != 0) SetCurrentPoint(int32_t((int64_t(currentPoint) + shift) % n));
}

Vec3 BezierCurve::CurrentPosition() const {
  const size_t n = controlPoints.size();
  if (n == 0) return transform().position();
  const size_t i = size_t(currentPoint) % n;
  const size_t j = (i + 1) % n;
  return Lerp(controlPoints[i], controlPoints[j], percentage, j <= i);
}

Vec3 BezierCurve::Lerp(const ControlPoint& a, const ControlPoint& b, float t, bool invertHandles) {
  const Vec3 p0 = PositionOf(a.point), p3 = PositionOf(b.point);
  Vec3 p1 = PositionOf(a.handle), p2 = PositionOf(b.handle);
  if (invertHandles) {
    p1 = p0 * 2 - p1;
    p2 = p3 * 2 - p2;
  }
  const Vec3 q0 = ClampedLerp(p0, p1, t), q1 = ClampedLerp(p1, p2, t), q2 = ClampedLerp(p2, p3, t);
  const Vec3 r0 = ClampedLerp(q0, q1, t), r1 = ClampedLerp(q1, q2, t);
  return ClampedLerp(r0, r1, t);
}

} // namespace tf
