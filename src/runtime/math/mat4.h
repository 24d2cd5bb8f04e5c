#pragma once
// 4x4 affine matrices, column-major (m[column][row]), for local-to-world transforms.
#include "runtime/math/quat.h"

namespace tf {

struct Mat4 {
  float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
  static Mat4 TRS(Vec3 t, Quat r, Vec3 s);
  Mat4 operator*(const Mat4& o) const;
  Vec3 MultiplyPoint(Vec3 p) const;
  Vec3 MultiplyVector(Vec3 v) const;
  /// Inverse of an affine matrix (general 3x3 inverse plus translation).
  Mat4 InverseAffine() const;
};

} // namespace tf
