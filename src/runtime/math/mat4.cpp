/*
 * Builds, combines, applies and inverts affine transforms. The first three columns hold the
 * transformed axes and the fourth holds the translation. MultiplyPoint and InverseAffine take the
 * bottom row as 0, 0, 0, 1 and never read it.
 */
#include "runtime/math/mat4.h"

namespace tf {

Mat4 Mat4::TRS(Vec3 t, Quat r, Vec3 s) {
  Mat4 out;
  // Each column is a unit axis scaled first and then rotated, so a point is scaled, rotated and
  // finally translated.
  Vec3 cx = r * Vec3{1, 0, 0} * s.x, cy = r * Vec3{0, 1, 0} * s.y, cz = r * Vec3{0, 0, 1} * s.z;
  out.m[0][0] = cx.x; out.m[0][1] = cx.y; out.m[0][2] = cx.z; out.m[0][3] = 0;
  out.m[1][0] = cy.x; out.m[1][1] = cy.y; out.m[1][2] = cy.z; out.m[1][3] = 0;
  out.m[2][0] = cz.x; out.m[2][1] = cz.y; out.m[2][2] = cz.z; out.m[2][3] = 0;
  out.m[3][0] = t.x;  out.m[3][1] = t.y;  out.m[3][2] = t.z;  out.m[3][3] = 1;
  return out;
}

// The product applies `o` first and this matrix second, so a parent's matrix goes on the left of
// its child's.
Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int c = 0; c < 4; ++c)
    for (int row = 0; row < 4; ++row) {
      float sum = 0;
      for (int k = 0; k < 4; ++k) sum += m[k][row] * o.m[c][k];
      r.m[c][row] = sum;
    }
  return r;
}

Vec3 Mat4::MultiplyPoint(Vec3 p) const {
  return {m[0][0] * p.x + m[1][0] * p.y + m[2][0] * p.z + m[3][0],
          m[0][1] * p.x + m[1][1] * p.y + m[2][1] * p.z + m[3][1],
          m[0][2] * p.x + m[1][2] * p.y + m[2][2] * p.z + m[3][2]};
}

// Leaves out the translation column, so directions and offsets turn and scale but do not shift.
Vec3 Mat4::MultiplyVector(Vec3 v) const {
  return {m[0][0] * v.x + m[1][0] * v.y + m[2][0] * v.z, m[0][1] * v.x + m[1][1] * v.y + m[2][1] * v.z,
          m[0][2] * v.x + m[1][2] * v.y + m[2][2] * v.z};
}

Mat4 Mat4::InverseAffine() const {
  float a = m[0][0], b = m[1][0], c = m[2][0];
  float d = m[0][1], e = m[1][1], f = m[2][1];
  float g = m[0][2], h = m[1][2], i = m[2][2];
  // Cofactors of the first row, used for both the determinant and the first column of the inverse.
  float A = e * i - f * h, B = -(d * i - f * g), C = d * h - e * g;
  float det = a * A + b * B + c * C;
  Mat4 r;
  // A matrix that cannot be inverted, such as one with a zero scale, yields the identity.
  if (det == 0) return r;
  float inv = 1.0f / det;
  // Row-major inverse entries, stored column-major.
  float i00 = A * inv, i01 = -(b * i - c * h) * inv, i02 = (b * f - c * e) * inv;
  float i10 = B * inv, i11 = (a * i - c * g) * inv, i12 = -(a * f - c * d) * inv;
  float i20 = C * inv, i21 = -(a * h - b * g) * inv, i22 = (a * e - b * d) * inv;
  r.m[0][0] = i00; r.m[1][0] = i01; r.m[2][0] = i02;
  r.m[0][1] = i10; r.m[1][1] = i11; r.m[2][1] = i12;
  r.m[0][2] = i20; r.m[1][2] = i21; r.m[2][2] = i22;
  Vec3 t{m[3][0], m[3][1], m[3][2]};
  // The inverse translation is the negated original passed through the inverse 3x3: scale 2 with
  // translation 3 on x gives 0.5 and -1.5.
  r.m[3][0] = -(i00 * t.x + i01 * t.y + i02 * t.z);
  r.m[3][1] = -(i10 * t.x + i11 * t.y + i12 * t.z);
  r.m[3][2] = -(i20 * t.x + i21 * t.y + i22 * t.z);
  return r;
}

} // namespace tf
