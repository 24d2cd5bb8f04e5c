#pragma once
// Rotations as unit quaternions (x, y, z, w). Euler angles are in degrees, applied z, then x, then y
// (the usual game-engine order), so a 2D rotation is Quat::Euler(0, 0, degrees).
#include "runtime/math/vec.h"

namespace tf {

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;
  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  static constexpr Quat Identity() { return {}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(float xDeg, float yDeg, float zDeg);
  static Quat Euler(Vec3 degrees) { return Euler(degrees.x, degrees.y, degrees.z); }
  /// Rotation about z only, in degrees (the common case in a 2D game).
  static Quat FromZ(float degrees) { return AngleAxis(degrees, {0, 0, 1}); }
  static Quat Slerp(Quat a, Quat b, float t);
  /// The shortest rotation that turns direction `from` onto direction `to` (both normalised here).
  /// Opposite directions turn half a circle about z (the screen's axis); a zero vector gives none.
  static Quat FromToRotation(Vec3 from, Vec3 to);
  /// Euler angles in degrees, each in [0, 360).
  Vec3 EulerAngles() const;
  /// The z angle in degrees in (-180, 180] (exact for rotations about z alone).
  float ZDegrees() const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  constexpr Quat operator*(Quat q) const {
    return {w * q.x + x * q.w + y * q.z - z * q.y, w * q.y - x * q.z + y * q.w + z * q.x,
            w * q.z + x * q.y - y * q.x + z * q.w, w * q.w - x * q.x - y * q.y - z * q.z};
  }
  Vec3 operator*(Vec3 v) const;
  constexpr bool operator==(const Quat&) const = default;
};

} // namespace tf
