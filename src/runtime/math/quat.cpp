/*
 * Builds rotations from angles or directions, blends them, applies them to vectors and converts
 * them back to degrees. Products apply the right-hand factor first, and Euler and EulerAngles must
 * agree on that order. The rotation formulas assume unit length.
 */
#include "runtime/math/quat.h"

#include <algorithm>

namespace tf {

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(float xDeg, float yDeg, float zDeg) {
  // Applied z first, then x, then y: q = qy * qx * qz.
  return AngleAxis(yDeg, {0, 1, 0}) * AngleAxis(xDeg, {1, 0, 0}) * AngleAxis(zDeg, {0, 0, 1});
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return {};
  return {x / l, y / l, z / l, w / l};
}

// Expanded form of q * v * q^-1, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Slerp(Quat a, Quat b, float t) {
  float d = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w;
  // q and -q are the same rotation; flipping b makes the blend take the shorter arc.
  if (d < 0) { b = {-b.x, -b.y, -b.z, -b.w}; d = -d; }
  // For nearly equal rotations sin(theta) approaches 0, so a normalised linear blend avoids
  // dividing by it.
  if (d > 0.9995f) {
    Quat r{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t};
    return r.Normalized();
  }
  float theta = std::acos(d);
  float s = std::sin(theta);
  float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
  return {a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb};
}

Quat Quat::FromToRotation(Vec3 from, Vec3 to) {
  from = from.Normalized();
  to = to.Normalized();
  if (from.Length() == 0 || to.Length() == 0) return Identity();
  const float d = Vec3::Dot(from, to);
  if (d < -0.999999f) return FromZ(180);
  const Vec3 c = Vec3::Cross(from, to);
  // Cross product and 1 + dot are proportional to the half-angle quaternion: x onto y gives (0, 0,
  // 1, 1), which normalises to 90 degrees about z.
  return Quat(c.x, c.y, c.z, 1 + d).Normalized();
}

static float Wrap360(float deg) {
  float r = std::fmod(deg, 360.0f);
  if (r < 0) r += 360.0f;
  // A tiny negative remainder plus 360 can round to exactly 360, which must become 0.
  if (r >= 360.0f) r -= 360.0f;
  return r;
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2 * (w * x - y * z);
  // Rounding can push the sine just past 1, where asin would return NaN.
  sinX = std::clamp(sinX, -1.0f, 1.0f);
  float ax = std::asin(sinX);
  float ay, az;
  if (std::fabs(sinX) < 0.9999f) {
    ay = std::atan2(2 * (x * z + w * y), 1 - 2 * (x * x + y * y));
    az = std::atan2(2 * (x * y + w * z), 1 - 2 * (x * x + z * z));
  } else {
    // With x near 90 or -90 degrees, y and z turn about the same line, so y takes the whole turn
    // and z is set to 0.
    ay = std::atan2(-2 * (x * z - w * y), 1 - 2 * (y * y + z * z));
    az = 0;
  }
  return {Wrap360(ax * kRadToDeg), Wrap360(ay * kRadToDeg), Wrap360(az * kRadToDeg)};
}

float Quat::ZDegrees() const {
  // The doubled angle can leave the half-turn range: a z rotation of 270 gives 270 here and comes
  // back as -90.
  float deg = 2.0f * std::atan2(z, w) * kRadToDeg;
  while (deg > 180.0f) deg -= 360.0f;
  while (deg <= -180.0f) deg += 360.0f;
  return deg;
}

} // namespace tf
