#include "runtime/render/raster.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

uint32_t Channel256(float v) { return uint32_t(std::lround(Clamp01(v) * 256.0f)); }

// Blends one row segment of source pixels produced by `sample(i)` for i in [0, count).
template <BlendMode Mode, bool Tinted, typename Sample>
inline void BlendRow(uint32_t* out, int count, const Tint& tint, Sample&& sample) {
  for (int i = 0; i < count; ++i) {
    uint32_t s = sample(i);
    if constexpr (Tinted) s = ApplyTint(s, tint);
    if constexpr (Mode == BlendMode::Normal) {
      out[i] = BlendOver(out[i], s);
    } else {
      if (s & 0x00FFFFFFu) out[i] = AddSaturate(out[i], s);
    }
  }
}

// The pixel range [first, last) of a row whose centres x + 0.5 give lo <= k x + m < hi.
bool SolveSpan(float k, float m, float lo, float hi, float& xmin, float& xmax) {
  if (std::fabs(k) < 1e-9f) return m >= lo && m < hi;
  float x0 = (lo - m) / k, x1 = (hi - m) / k;
  if (x0 > x1) std::swap(x0, x1);
  xmin = std::max(xmin, x0);
  xmax = std::min(xmax, x1);
  return true;
}

template <BlendMode Mode, bool Tinted>
void DrawImageT(Image& dst, const PixelView& src, const Affine2& toFrame, Tint tint) {
  Affine2 inv = toFrame.Inverse();
  Vec2 corners[4] = {toFrame.Apply({0, 0}), toFrame.Apply({float(src.width), 0}), toFrame.Apply({0, float(src.height)}),
                     toFrame.Apply({float(src.width), float(src.height)})};
  float top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  int y0 = std::max(0, int(std::floor(top))), y1 = std::min(dst.height, int(std::ceil(bottom)));
  const float w = float(src.width), h = float(src.height);
  // Fixed point 16.16 steps along a row.
  const int32_t du = int32_t(std::lround(inv.a * 65536.0f)), dv = int32_t(std::lround(inv.b * 65536.0f));
  for (int y = y0; y < y1; ++y) {
    float cy = float(y) + 0.5f;
    // u(x) = inv.a * cx + (inv.c * cy + inv.tx), v likewise, at pixel centres cx = x + 0.5.
    float um = inv.c * cy + inv.tx, vm = inv.d * cy + inv.ty;
    float xmin = 0, xmax = float(dst.width);
    float cxmin = -1e30f, cxmax = 1e30f;
    if (!SolveSpan(inv.a, um, 0, w, cxmin, cxmax) || !SolveSpan(inv.b, vm, 0, h, cxmin, cxmax)) continue;
    xmin = std::max(xmin, cxmin - 0.5f);
    xmax = std::min(xmax, cxmax - 0.5f);
    int x0 = int(std::ceil(xmin)), x1 = int(std::ceil(xmax));
    x0 = std::max(x0, 0);
    x1 = std::min(x1, dst.width);
    if (x1 <= x0) continue;
    float cx0 = float(x0) + 0.5f;
    int32_t u = int32_t(std::lround((inv.a * cx0 + um) * 65536.0f));
    int32_t v = int32_t(std::lround((inv.b * cx0 + vm) * 65536.0f));
    const int32_t umax = (src.width - 1) << 16, vmax = (src.height - 1) << 16;
    uint32_t* out = dst.Row(y) + x0;
    const uint32_t* pixels = src.pixels;
    const int stride = src.width;
    if (dv == 0) {
      // Unrotated: one source row per frame row.
      int32_t vc = std::clamp(v, 0, vmax);
      const uint32_t* row = pixels + size_t(vc >> 16) * size_t(stride);
      BlendRow<Mode, Tinted>(out, x1 - x0, tint, [&](int i) {
        int32_t uu = std::clamp(u + du * i, 0, umax);
        return row[uu >> 16];
      });
    } else {
      BlendRow<Mode, Tinted>(out, x1 - x0, tint, [&](int i) {
        int32_t uu = std::clamp(u + du * i, 0, umax), vv = std::clamp(v + dv * i, 0, vmax);
        return pixels[size_t(vv >> 16) * size_t(stride) + size_t(uu >> 16)];
      });
    }
  }
}

} // namespace

Tint Tint::From(Color c) {
  float a = Clamp01(c.a);
  return {Channel256(c.r * a), Channel256(c.g * a), Channel256(c.b * a), Channel256(a)};
}

Affine2 Affine2::Inverse() const {
  float det = Determinant();
  if (std::fabs(det) < 1e-12f) return {0, 0, 0, 0, 0, 0};
  float id = 1.0f / det;
  Affine2 r{d * id, -b * id, -c * id, a * id, 0, 0};
  r.tx = -(r.a * tx + r.c * ty);
  r.ty = -(r.b * tx + r.d * ty);
  return r;
}

Affine2 Affine2::operator*(const Affine2& f) const {
  return {a * f.a + c * f.b, b * f.a + d * f.b, a * f.c + c * f.d, b * f.c + d * f.d, a * f.tx + c * f.ty + tx,
          b * f.tx + d * f.ty + ty};
}

void Clear(Image& dst, uint32_t pixel) { std::fill(dst.pixels.begin(), dst.pixels.end(), pixel); }

void FillRect(Image& dst, float fx0, float fy0, float fx1, float fy1, uint32_t p, BlendMode mode) {
  int x0 = std::max(0, int(std::lround(fx0))), x1 = std::min(dst.width, int(std::lround(fx1)));
  int y0 = std::max(0, int(std::lround(fy0))), y1 = std::min(dst.height, int(std::lround(fy1)));
  if (x1 <= x0 || y1 <= y0 || (p == 0)) return;
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = dst.Row(y) + x0;
    int n = x1 - x0;
    if (mode == BlendMode::Additive) {
      for (int i = 0; i < n; ++i) out[i] = AddSaturate(out[i], p);
    } else if ((p >> 24) == 255) {
      std::fill(out, out + n, p);
    } else {
      for (int i = 0; i < n; ++i) out[i] = BlendOver(out[i], p);
    }
  }
}

void DrawImage(Image& dst, const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || (tint.a == 0 && mode == BlendMode::Normal)) return;
  if (std::fabs(toFrame.Determinant()) < 1e-9f) return;
  bool tinted = !tint.IsWhite();
  if (mode == BlendMode::Normal)
    tinted ? DrawImageT<BlendMode::Normal, true>(dst, src, toFrame, tint) : DrawImageT<BlendMode::Normal, false>(dst, src, toFrame, tint);
  else
    tinted ? DrawImageT<BlendMode::Additive, true>(dst, src, toFrame, tint) : DrawImageT<BlendMode::Additive, false>(dst, src, toFrame, tint);
}

void DrawMask(Image& dst, const uint8_t* mask, int w, int h, int x, int y, Color color) {
  Tint t = Tint::From(color);
  int ys = std::max(0, -y), ye = std::min(h, dst.height - y);
  int xs = std::max(0, -x), xe = std::min(w, dst.width - x);
  for (int j = ys; j < ye; ++j) {
    uint32_t* out = dst.Row(y + j) + x;
    const uint8_t* m = mask + size_t(j) * size_t(w);
    for (int i = xs; i < xe; ++i) {
      uint32_t c = m[i];
      if (!c) continue;
      c += c >> 7;  // 0..256
      uint32_t s = std::min(255u, (t.a * c) >> 8) << 24 | std::min(255u, (t.r * c) >> 8) << 16 |
                   std::min(255u, (t.g * c) >> 8) << 8 | std::min(255u, (t.b * c) >> 8);
      out[i] = BlendOver(out[i], s);
    }
  }
}

void DrawTriangle(Image& dst, const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& tex,
                  BlendMode mode) {
  Vec2 p0 = v0.position, p1 = v1.position, p2 = v2.position;
  float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (std::fabs(area) < 1e-6f) return;
  float inv = 1.0f / area;
  int y0 = std::max(0, int(std::floor(std::min({p0.y, p1.y, p2.y}))));
  int y1 = std::min(dst.height, int(std::ceil(std::max({p0.y, p1.y, p2.y}))));
  float xlo = std::min({p0.x, p1.x, p2.x}), xhi = std::max({p0.x, p1.x, p2.x});
  // Barycentric weights w1, w2 are affine in (x, y): w = ((p - p0) x edge) / area.
  auto weights = [&](float x, float y, float& w1, float& w2) {
    w1 = ((x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (y - p0.y)) * inv;
    w2 = ((p1.x - p0.x) * (y - p0.y) - (x - p0.x) * (p1.y - p0.y)) * inv;
  };
  const float dw1dx = (p2.y - p0.y) * inv, dw2dx = -(p1.y - p0.y) * inv;
  const bool textured = tex.pixels && tex.width > 0 && tex.height > 0;
  for (int y = y0; y < y1; ++y) {
    float cy = float(y) + 0.5f;
    // Span where w0, w1, w2 >= 0 along this row.
    float xmin = std::max(xlo - 1, 0.0f), xmax = std::min(xhi + 1, float(dst.width));
    float a1, a2;
    weights(0.5f, cy, a1, a2);  // weights at the centre of pixel 0; w(x) = a + dwdx * x
    float cxmin = -1e30f, cxmax = 1e30f;
    if (!SolveSpan(dw1dx, a1, 0, 1e30f, cxmin, cxmax) || !SolveSpan(dw2dx, a2, 0, 1e30f, cxmin, cxmax)) continue;
    // w0 = 1 - w1 - w2 >= 0  <=>  w1 + w2 <= 1
    if (!SolveSpan(dw1dx + dw2dx, a1 + a2, -1e30f, 1.0f + 1e-6f, cxmin, cxmax)) continue;
    int x0 = std::max(int(std::ceil(std::max(xmin, cxmin) - 1e-4f)), 0);
    int x1 = std::min(int(std::ceil(std::min(xmax, cxmax) + 1e-4f)), dst.width);
    if (x1 <= x0) continue;
    uint32_t* out = dst.Row(y);
    for (int x = x0; x < x1; ++x) {
      float w1 = a1 + dw1dx * float(x), w2 = a2 + dw2dx * float(x), w0 = 1 - w1 - w2;
      if (w0 < -1e-4f || w1 < -1e-4f || w2 < -1e-4f) continue;
      Color c{v0.color.r * w0 + v1.color.r * w1 + v2.color.r * w2, v0.color.g * w0 + v1.color.g * w1 + v2.color.g * w2,
              v0.color.b * w0 + v1.color.b * w1 + v2.color.b * w2, v0.color.a * w0 + v1.color.a * w1 + v2.color.a * w2};
      uint32_t s;
      if (textured) {
        float u = v0.uv.x * w0 + v1.uv.x * w1 + v2.uv.x * w2, v = v0.uv.y * w0 + v1.uv.y * w1 + v2.uv.y * w2;
        u -= std::floor(u);
        v -= std::floor(v);
        int tx = std::min(int(u * float(tex.width)), tex.width - 1);
        int ty = std::min(int((1 - v) * float(tex.height)), tex.height - 1);
        s = ApplyTint(tex.pixels[size_t(ty) * size_t(tex.width) + size_t(tx)], Tint::From(c));
      } else {
        s = PremultipliedPixel(c);
      }
      out[x] = mode == BlendMode::Normal ? BlendOver(out[x], s) : AddSaturate(out[x], s);
    }
  }
}

} // namespace tf
