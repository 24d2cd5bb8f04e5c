#include "runtime/render/raster.h"

#include "runtime/render/blend_rows.h"
#include "runtime/render/deferred_clear.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

bool shortcuts = true;

uint32_t Channel256(float v) { return uint32_t(Clamp01(v) * 256.0f + 0.5f); }



// Narrows [xmin, xmax) of pixel centres where lo <= k * centre + m < hi, with invK = 1 / k.
inline bool NarrowSpan(float k, float invK, float m, float lo, float hi, float& xmin, float& xmax) {
  if (k == 0) return m >= lo && m < hi;
  float x0 = (lo - m) * invK, x1 = (hi - m) * invK;
  if (x0 > x1) std::swap(x0, x1);
  xmin = std::max(xmin, x0);
  xmax = std::min(xmax, x1);
  return xmin < xmax;
}

inline int32_t Fixed(float v) { return int32_t(std::floor(v * 65536.0f + 0.5f)); }

// Samples one row segment of the source (nearest, 16.16 steps) into `out`.
inline void Gather(uint32_t* out, int n, const uint32_t* pixels, size_t stride, int32_t u, int32_t v, int32_t du, int32_t dv) {
  if (dv == 0) {
    const uint32_t* row = pixels + size_t(v >> 16) * stride;
    for (int i = 0; i < n; ++i, u += du) out[i] = row[u >> 16];
  } else {
    for (int i = 0; i < n; ++i, u += du, v += dv) out[i] = pixels[size_t(v >> 16) * stride + size_t(u >> 16)];
  }
}

void DrawImageRows(Image& dst, const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode,
                   DeferredClear* clear, RowRange rows) {
  Affine2 inv = toFrame.Inverse();
  Vec2 corners[4] = {toFrame.Apply({0, 0}), toFrame.Apply({float(src.width), 0}), toFrame.Apply({0, float(src.height)}),
                     toFrame.Apply({float(src.width), float(src.height)})};
  float top = corners[0].y, bottom = corners[0].y;
  for (const Vec2& c : corners) top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  int y0 = std::max({0, rows.top, int(std::floor(top))}), y1 = std::min({dst.height, rows.bottom, int(std::ceil(bottom))});
  if (y1 <= y0) return;
  const float w = float(src.width), h = float(src.height);
  // Tiny slopes count as none, so that an axis-aligned sprite keeps one source row per frame row.
  const float ka = std::fabs(inv.a) < 1e-7f ? 0 : inv.a, kb = std::fabs(inv.b) < 1e-7f ? 0 : inv.b;
  const float invA = ka != 0 ? 1.0f / ka : 0, invB = kb != 0 ? 1.0f / kb : 0;
  const int32_t du = Fixed(ka), dv = Fixed(kb);
  const int32_t umax = (src.width << 16) - 1, vmax = (src.height << 16) - 1;
  const uint32_t* pixels = src.pixels;
  const size_t stride = size_t(src.rowStride());
  const bool tinted = !tint.IsWhite();
  const bool copy = mode == BlendMode::Normal && !tinted && src.opaque;
  // A pending clear must be done before anything reads the frame; a copy only notes its spans.
  if (clear && !copy) clear->Finish(dst);
  const bool noteCovered = copy && clear && clear->pending();
  // One source pixel per frame pixel along the row (an unscaled, unturned image): the row is a
  // run of consecutive source pixels, so it is copied or blended straight from the source.
  const bool unitRow = shortcuts && du == 0x10000 && dv == 0;
  constexpr int kChunk = 256;
  uint32_t samples[kChunk];
  // The span of pixel centres on row y whose source position is inside the picture: first pixel,
  // count, and the source position of the first, 16.16.
  struct Span {
    int x0 = 0, n = 0;
    int32_t u = 0, v = 0;
  };
  auto spanOfRow = [&](float cy) {
    Span span;
    // Source coordinates along the row: u(cx) = ka cx + um, v(cx) = kb cx + vm at centres cx.
    float um = inv.c * cy + inv.tx, vm = inv.d * cy + inv.ty;
    float cxmin = 0.5f, cxmax = float(dst.width) + 0.5f;
    if (!NarrowSpan(ka, invA, um, 0, w, cxmin, cxmax) || !NarrowSpan(kb, invB, vm, 0, h, cxmin, cxmax)) return span;
    int x0 = std::max(int(std::ceil(cxmin - 0.5f)), 0), x1 = std::min(int(std::ceil(cxmax - 0.5f)), dst.width);
    if (x1 <= x0) return span;
    float cx0 = float(x0) + 0.5f;
    int32_t u = Fixed(ka * cx0 + um), v = Fixed(kb * cx0 + vm);
    // Rounding may put an end pixel just outside the source: drop such ends (the span is linear,
    // so the ends in range mean every pixel is).
    auto inside = [&](int i) {
      int32_t uu = u + du * i, vv = v + dv * i;
      return uu >= 0 && uu <= umax && vv >= 0 && vv <= vmax;
    };
    int n = x1 - x0;
    while (n > 0 && !inside(0)) u += du, v += dv, ++x0, --n;
    while (n > 0 && !inside(n - 1)) --n;
    if (n > 0) span = {x0, n, u, v};
    return span;
  };
  // Unturned (u depends on x only, v on y only): every row has the same span along x, so it is
  // found once, on a row whose v is in the picture, and each row only finds its v: the same
  // arithmetic as spanOfRow, done once.
  const bool unturned = inv.c == 0 && kb == 0;
  Span columns;
  if (unturned) {
    const float cy = (h * 0.5f - inv.ty) / inv.d;  // a row through the middle of the source
    const float vm = inv.d * cy + inv.ty;
    columns = vm >= 0 && vm < h ? spanOfRow(cy) : Span{};
    if (columns.n <= 0) return;
  }
  for (int y = y0; y < y1; ++y) {
    const float cy = float(y) + 0.5f;
    Span span;
    if (unturned) {
      const float vm = inv.d * cy + inv.ty;
      if (!(vm >= 0 && vm < h)) continue;
      const int32_t v = Fixed(vm);
      if (v < 0 || v > vmax) continue;
      span = columns;
      span.v = v;
    } else {
      span = spanOfRow(cy);
      if (span.n <= 0) continue;
    }
    const int x0 = span.x0, n = span.n;
    const int32_t u = span.u, v = span.v;
    uint32_t* out = dst.Row(y) + x0;
    if (noteCovered) clear->Covered(y, x0, x0 + n);
    if (unitRow) {
      const uint32_t* run = pixels + size_t(v >> 16) * stride + size_t(u >> 16);
      if (copy) std::copy(run, run + n, out);
      else if (mode == BlendMode::Normal) tinted ? BlendRowOverTinted(out, run, n, tint) : BlendRowOver(out, run, n);
      else tinted ? AddRowTinted(out, run, n, tint) : AddRow(out, run, n);
      continue;
    }
    // Scaled or turned: the source pixels are walked and blended in one pass.
    if (!copy && shortcuts) {
      const SourceWalk walk{pixels, stride, u, v, du, dv};
      if (mode == BlendMode::Normal) tinted ? BlendWalkOverTinted(out, n, walk, tint) : BlendWalkOver(out, n, walk);
      else tinted ? AddWalkTinted(out, n, walk, tint) : AddWalk(out, n, walk);
      continue;
    }
    for (int done = 0; done < n; done += kChunk) {
      int m = std::min(kChunk, n - done);
      int32_t uu = u + du * done, vv = v + dv * done;
      if (copy) {
        Gather(out + done, m, pixels, stride, uu, vv, du, dv);
        continue;
      }
      Gather(samples, m, pixels, stride, uu, vv, du, dv);
      if (mode == BlendMode::Normal) tinted ? BlendRowOverTinted(out + done, samples, m, tint) : BlendRowOver(out + done, samples, m);
      else tinted ? AddRowTinted(out + done, samples, m, tint) : AddRow(out + done, samples, m);
    }
  }
}

} // namespace

void SetRasterShortcuts(bool on) { shortcuts = on; }
bool RasterShortcuts() { return shortcuts; }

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

void Clear(Image& dst, uint32_t pixel, RowRange rows) {
  const int y0 = std::max(0, rows.top), y1 = std::min(dst.height, rows.bottom);
  if (y1 > y0) std::fill(dst.Row(y0), dst.Row(y0) + size_t(y1 - y0) * size_t(dst.width), pixel);
}

void FillRect(Image& dst, float fx0, float fy0, float fx1, float fy1, uint32_t p, BlendMode mode, RowRange rows) {
  auto round = [](float v) { return int(std::floor(v + 0.5f)); };
  int x0 = std::max(0, round(fx0)), x1 = std::min(dst.width, round(fx1));
  int y0 = std::max({0, rows.top, round(fy0)}), y1 = std::min({dst.height, rows.bottom, round(fy1)});
  if (x1 <= x0 || y1 <= y0 || (p == 0)) return;
  for (int y = y0; y < y1; ++y) {
    uint32_t* out = dst.Row(y) + x0;
    int n = x1 - x0;
    if (mode == BlendMode::Additive) AddRowColor(out, p, n);
    else if ((p >> 24) == 255) std::fill(out, out + n, p);
    else BlendRowOverColor(out, p, n);
  }
}

void DrawImage(Image& dst, const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode, DeferredClear* clear,
               RowRange rows) {
  if (!src.pixels || src.width <= 0 || src.height <= 0 || (tint.a == 0 && mode == BlendMode::Normal)) return;
  if (std::fabs(toFrame.Determinant()) < 1e-9f) return;
  DrawImageRows(dst, src, toFrame, tint, mode, clear, rows);
}

void DrawMask(Image& dst, const uint8_t* mask, int w, int h, int x, int y, Color color, RowRange rows) {
  Tint t = Tint::From(color);
  int ys = std::max({0, -y, rows.top - y}), ye = std::min({h, dst.height - y, rows.bottom - y});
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
                  BlendMode mode, RowRange rows) {
  Vec2 p0 = v0.position, p1 = v1.position, p2 = v2.position;
  float area = (p1.x - p0.x) * (p2.y - p0.y) - (p2.x - p0.x) * (p1.y - p0.y);
  if (std::fabs(area) < 1e-6f) return;
  float inv = 1.0f / area;
  int y0 = std::max({0, rows.top, int(std::floor(std::min({p0.y, p1.y, p2.y})))});
  int y1 = std::min({dst.height, rows.bottom, int(std::ceil(std::max({p0.y, p1.y, p2.y})))});
  // Barycentric weights of v1 and v2 are affine in the pixel position: w = a + dx * x + dy * y.
  const float d1x = (p2.y - p0.y) * inv, d1y = -(p2.x - p0.x) * inv;
  const float d2x = -(p1.y - p0.y) * inv, d2y = (p1.x - p0.x) * inv;
  const float a1 = -(p0.x * d1x + p0.y * d1y), a2 = -(p0.x * d2x + p0.y * d2y);
  // Every interpolated value is affine too: value = base + gx * x + gy * y.
  struct Channel {
    float base, gx, gy;
  };
  auto channel = [&](float c0, float c1, float c2) {
    return Channel{c0 + (c1 - c0) * a1 + (c2 - c0) * a2, (c1 - c0) * d1x + (c2 - c0) * d2x, (c1 - c0) * d1y + (c2 - c0) * d2y};
  };
  const bool textured = tex.pixels && tex.width > 0 && tex.height > 0;
  const int tw = textured ? tex.width : 1, th = textured ? tex.height : 1;
  // Colours in 0..256 units (straight), alpha premultiplies below; uv in texels (v down).
  Channel ch[6] = {channel(v0.color.r * 256, v1.color.r * 256, v2.color.r * 256),
                   channel(v0.color.g * 256, v1.color.g * 256, v2.color.g * 256),
                   channel(v0.color.b * 256, v1.color.b * 256, v2.color.b * 256),
                   channel(v0.color.a * 256, v1.color.a * 256, v2.color.a * 256),
                   channel(v0.uv.x * float(tw), v1.uv.x * float(tw), v2.uv.x * float(tw)),
                   channel((1 - v0.uv.y) * float(th), (1 - v1.uv.y) * float(th), (1 - v2.uv.y) * float(th))};
  const int32_t wrapU = tw << 16, wrapV = th << 16;
  const size_t stride = size_t(textured ? tex.rowStride() : 0);
  // Coverage comes from the three edges, each worked out from its end points in one fixed order
  // (the smaller point first), so that two triangles sharing an edge find the same crossing on
  // every row. A pixel centre exactly on an edge belongs to the triangle on the edge's right or
  // below it (the top-left rule GPUs follow), so a shared edge is drawn once: no doubled seam on
  // a translucent mesh, no gap.
  struct Edge {
    Vec2 a;        // the edge's smaller end point (by y, then x)
    float slope;   // dx/dy along the edge (0 for a horizontal edge)
    bool horizontal;
    bool insideRight;  // the triangle is on the side of larger x (larger y for a horizontal edge)
  };
  auto edge = [](Vec2 p, Vec2 q, Vec2 third) {
    if (q.y < p.y || (q.y == p.y && q.x < p.x)) std::swap(p, q);
    Edge e{p, 0, p.y == q.y, false};
    if (e.horizontal) {
      e.insideRight = third.y > p.y;
    } else {
      e.slope = (q.x - p.x) / (q.y - p.y);
      e.insideRight = third.x > p.x + (third.y - p.y) * e.slope;
    }
    return e;
  };
  const Edge edges[3] = {edge(p0, p1, p2), edge(p1, p2, p0), edge(p2, p0, p1)};
  for (int y = y0; y < y1; ++y) {
    float cy = float(y) + 0.5f;
    int x0 = 0, x1 = dst.width;
    bool rowInside = true;
    for (const Edge& e : edges) {
      if (e.horizontal) {
        // A centre on a horizontal edge belongs to the triangle below it.
        rowInside = rowInside && (e.insideRight ? cy >= e.a.y : cy < e.a.y);
        continue;
      }
      // Centres cx = x + 0.5 left of or on the crossing go to the triangle right of it. A crossing
      // far off the frame (a nearly flat edge) is held just outside it before it becomes an int.
      float crossing = e.a.x + (cy - e.a.y) * e.slope - 0.5f;
      crossing = crossing > -1.0f ? std::min(crossing, float(dst.width) + 1.0f) : -1.0f;
      const int first = int(std::ceil(crossing));
      if (e.insideRight) x0 = std::max(x0, first);
      else x1 = std::min(x1, first);
    }
    if (!rowInside || x1 <= x0) continue;
    float cx = float(x0) + 0.5f;
    int32_t val[6], step[6];
    for (int k = 0; k < 6; ++k) {
      val[k] = Fixed(ch[k].base + ch[k].gx * cx + ch[k].gy * cy);
      step[k] = Fixed(ch[k].gx);
    }
    // Bring the texture coordinates into one repeat of the texture.
    if (textured) {
      val[4] %= wrapU;
      if (val[4] < 0) val[4] += wrapU;
      val[5] %= wrapV;
      if (val[5] < 0) val[5] += wrapV;
    }
    uint32_t* out = dst.Row(y);
    for (int x = x0; x < x1; ++x) {
      auto c256 = [](int32_t v) { return uint32_t(std::clamp(v >> 16, 0, 256)); };
      uint32_t a = c256(val[3]);
      Tint t{(c256(val[0]) * a) >> 8, (c256(val[1]) * a) >> 8, (c256(val[2]) * a) >> 8, a};
      uint32_t s;
      if (textured) {
        s = ApplyTint(tex.pixels[size_t(val[5] >> 16) * stride + size_t(val[4] >> 16)], t);
      } else {
        s = std::min(255u, t.a) << 24 | std::min(255u, t.r) << 16 | std::min(255u, t.g) << 8 | std::min(255u, t.b);
      }
      out[x] = mode == BlendMode::Normal ? BlendOver(out[x], s) : AddSaturate(out[x], s);
      for (int k = 0; k < 4; ++k) val[k] += step[k];
      if (textured) {
        val[4] += step[4];
        val[5] += step[5];
        while (val[4] >= wrapU) val[4] -= wrapU;
        while (val[4] < 0) val[4] += wrapU;
        while (val[5] >= wrapV) val[5] -= wrapV;
        while (val[5] < 0) val[5] += wrapV;
      }
    }
  }
}

} // namespace tf
