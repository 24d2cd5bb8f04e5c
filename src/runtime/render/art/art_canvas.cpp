/*
 * Paints sprites in floating point on the CPU. The shape builders return point lists and the paint
 * builders return functions of position; Fill scan-converts the first and calls the second once
 * per covered pixel. Everything accumulates in one premultiplied RGBA buffer, so order matters:
 * Overlay shades only what earlier calls covered, and Blur or Move rework the whole buffer.
 * ToSprite packs the result into bytes and leaves the canvas unchanged. The noise functions depend
 * only on their arguments, so a given seed always repeats its texture.
 */
#include "runtime/render/art/art_canvas.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/image.h"

namespace tf::art {

Paint Solid(Color c) {
  return [c](Vec2) { return c; };
}

Paint Linear(Vec2 p0, Color c0, Vec2 p1, Color c1) {
  Vec2 d = p1 - p0;
  // The floor keeps the division defined when p0 equals p1; the dot product is then 0 and every
  // pixel gets c0.
  float len2 = std::max(Vec2::Dot(d, d), 1e-6f);
  return [=](Vec2 p) { return Color::Lerp(c0, c1, Clamp01(Vec2::Dot(p - p0, d) / len2)); };
}

Paint Radial(Vec2 centre, float radius, Color c0, Color c1) {
  return [=](Vec2 p) { return Color::Lerp(c0, c1, Clamp01((p - centre).Length() / std::max(radius, 1e-3f))); };
}

Polygon Rect(float x, float y, float w, float h) { return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}; }

Polygon RoundedRect(float x, float y, float w, float h, float r, int seg) {
  // A radius over half the shorter side would make the corner arcs overlap: a 10 by 4 box asked
  // for 5 gets 2.
  r = std::min({r, w * 0.5f, h * 0.5f});
  if (r <= 0) return Rect(x, y, w, h);
  Polygon p;
  const Vec2 centres[4] = {{x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}, {x + r, y + r}};
  for (int corner = 0; corner < 4; ++corner) {
    // With y down, -90 degrees points up, so corner 0 sweeps from top to right. The order of
    // `centres` must match these start angles or the outline crosses itself. `seg` divides below,
    // so it must be at least 1.
    float start = -90.0f + 90.0f * float(corner);
    for (int i = 0; i <= seg; ++i) {
      float a = (start + 90.0f * float(i) / float(seg)) * kDegToRad;
      p.push_back(centres[corner] + Vec2{std::cos(a), std::sin(a)} * r);
    }
  }
  return p;
}

Polygon Ellipse(Vec2 c, float rx, float ry, int segments) {
  Polygon p;
  for (int i = 0; i < segments; ++i) {
    // Stops one step short of a full turn, because Fill joins the last vertex back to the first.
    float a = 2 * kPi * float(i) / float(segments);
    p.push_back({c.x + rx * std::cos(a), c.y + ry * std::sin(a)});
  }
  return p;
}

namespace {
uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}
// 24 bits fit a float exactly, so both 0 and 1 can be reached.
float Hash01(uint32_t x) { return float(Hash(x) & 0xFFFFFF) / float(0xFFFFFF); }
} // namespace

Polygon Burst(Vec2 c, float inner, float outer, int points, uint32_t seed) {
  Polygon p;
  for (int i = 0; i < points * 2; ++i) {
    // Even steps are tips and odd ones notches, each shifted by up to 0.175 radians.
    float a = kPi * float(i) / float(points) + (Hash01(seed + uint32_t(i) * 31u) - 0.5f) * 0.35f;
    // The factor runs from 0.8 to 1.2, so a tip can reach 1.2 times `outer`; leave room for that
    // on the canvas.
    float r = (i % 2 == 0 ? outer : inner) * (0.8f + 0.4f * Hash01(seed * 7u + uint32_t(i)));
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

Polygon Moved(Polygon p, float dx, float dy) {
  for (Vec2& v : p) v += Vec2{dx, dy};
  return p;
}

ArtCanvas::ArtCanvas(int width, int height)
    : width_(width), height_(height), px_(size_t(width) * size_t(height) * 4, 0.0f), coverage_(size_t(width) + 2, 0.0f) {}

void ArtCanvas::Fill(const Polygon& poly, const Paint& paint, float opacity) {
  if (poly.size() < 3) return;
  float top = poly[0].y, bottom = poly[0].y;
  for (const Vec2& v : poly) top = std::min(top, v.y), bottom = std::max(bottom, v.y);
  int y0 = std::max(0, int(std::floor(top))), y1 = std::min(height_, int(std::ceil(bottom)));
  constexpr int kSub = 4;
  std::vector<float> xs;
  for (int y = y0; y < y1; ++y) {
    std::fill(coverage_.begin(), coverage_.end(), 0.0f);
    int minX = width_, maxX = -1;
    for (int s = 0; s < kSub; ++s) {
      // Sub-rows are sampled at their middles: 0.125, 0.375, 0.625 and 0.875 of the pixel.
      float sy = float(y) + (float(s) + 0.5f) / kSub;
      xs.clear();
      for (size_t i = 0; i < poly.size(); ++i) {
        Vec2 a = poly[i], b = poly[(i + 1) % poly.size()];
        // The half-open test counts a vertex lying exactly on the sample line once for a passing
        // outline, so crossings stay paired. It also skips horizontal edges, which would divide by
        // zero below.
        if ((a.y <= sy) == (b.y <= sy)) continue;
        xs.push_back(a.x + (sy - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      // Sorted crossings pair up as enter and leave, which gives the even-odd rule: a span between
      // the second and third crossing is a hole.
      for (size_t i = 0; i + 1 < xs.size(); i += 2) {
        float xa = std::clamp(xs[i], 0.0f, float(width_)), xb = std::clamp(xs[i + 1], 0.0f, float(width_));
        if (xb <= xa) continue;
        int ia = int(xa), ib = int(xb);
        const float w = 1.0f / kSub;
        if (ia == ib) {
          coverage_[size_t(ia)] += (xb - xa) * w;
        } else {
          // A span from 2.25 to 4.5 adds 0.75, 1 and 0.5 of a quarter to pixels 2, 3 and 4.
          coverage_[size_t(ia)] += (float(ia + 1) - xa) * w;
          for (int x = ia + 1; x < ib; ++x) coverage_[size_t(x)] += w;
          // A span clamped to the right border has ib equal to width_, which is no pixel of this
          // row.
          if (ib < width_) coverage_[size_t(ib)] += (xb - float(ib)) * w;
        }
        minX = std::min(minX, ia);
        maxX = std::max(maxX, std::min(ib, width_ - 1));
      }
    }
    for (int x = minX; x <= maxX; ++x) {
      float cov = std::min(coverage_[size_t(x)], 1.0f);
      if (cov <= 0) continue;
      Color c = paint({float(x) + 0.5f, float(y) + 0.5f});
      float a = Clamp01(c.a * opacity) * cov;
      float* d = &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      float ia = 1 - a;
      d[0] = c.r * a + d[0] * ia;
      d[1] = c.g * a + d[1] * ia;
      d[2] = c.b * a + d[2] * ia;
      d[3] = a + d[3] * ia;
    }
  }
}

void ArtCanvas::Line(Vec2 a, Vec2 b, float width, Color color) {
  Vec2 d = (b - a).Normalized();
  Vec2 n{-d.y * width * 0.5f, d.x * width * 0.5f};
  Fill({a + n, b + n, b - n, a - n}, color);
}

void ArtCanvas::Overlay(const Paint& paint) {
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) {
      float* d = &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      // Empty pixels have no colour to shade, and the division by alpha below needs a nonzero
      // value.
      if (d[3] <= 0) continue;
      Color c = paint({float(x) + 0.5f, float(y) + 0.5f});
      float a = Clamp01(c.a);
      // Blend in straight colour space, then re-premultiply with the pixel's own alpha.
      float alpha = d[3];
      for (int k = 0; k < 3; ++k) {
        float straight = d[k] / alpha;
        float target = k == 0 ? c.r : k == 1 ? c.g : c.b;
        d[k] = (straight + (target - straight) * a) * alpha;
      }
    }
}

void ArtCanvas::Blur(int radius) {
  if (radius <= 0) return;
  // Each line is read from a copy of itself and written back in place: scratch of one line, not
  // of the whole canvas (a castle's canvas is 6 MB of floats, painted while a stage's first frame
  // is drawn).
  std::vector<float> copy(size_t(std::max(width_, height_)) * 4);
  auto pass = [&](bool horizontal) {
    int n = horizontal ? width_ : height_, lines = horizontal ? height_ : width_;
    for (int line = 0; line < lines; ++line) {
      auto at = [&](int i) -> size_t {
        i = std::clamp(i, 0, n - 1);
        return (horizontal ? size_t(line) * size_t(width_) + size_t(i) : size_t(i) * size_t(width_) + size_t(line)) * 4;
      };
      for (int i = 0; i < n; ++i)
        for (int k = 0; k < 4; ++k) copy[size_t(i) * 4 + size_t(k)] = px_[at(i) + size_t(k)];
      auto in = [&](int i, int k) { return copy[size_t(i) * 4 + size_t(k)]; };
      float sum[4] = {0, 0, 0, 0};
      // Outside pixels count as empty while the divisor stays the full window, so paint touching
      // the border fades there.
      for (int i = -radius; i <= radius; ++i)
        for (int k = 0; k < 4; ++k) sum[k] += (i < 0 || i >= n) ? 0 : in(i, k);
      float inv = 1.0f / float(2 * radius + 1);
      for (int i = 0; i < n; ++i) {
        for (int k = 0; k < 4; ++k) px_[at(i) + size_t(k)] = sum[k] * inv;
        // The window slides instead of being summed anew, so the cost per pixel does not grow with
        // the radius. With radius 2, going from pixel 5 to 6 drops 3 and adds 8. It must read
        // `copy`, since px_ already holds blurred values behind it.
        int leaving = i - radius, entering = i + radius + 1;
        for (int k = 0; k < 4; ++k) {
          if (leaving >= 0) sum[k] -= in(leaving, k);
          if (entering < n) sum[k] += in(entering, k);
        }
      }
    }
  };
  for (int i = 0; i < 3; ++i) {
    pass(true);
    pass(false);
  }
}

void ArtCanvas::Composite(const ArtCanvas& o, int dx, int dy, float opacity) {
  for (int y = 0; y < height_; ++y) {
    int sy = y - dy;
    if (sy < 0 || sy >= o.height_) continue;
    for (int x = 0; x < width_; ++x) {
      int sx = x - dx;
      if (sx < 0 || sx >= o.width_) continue;
      const float* s = &o.px_[(size_t(sy) * size_t(o.width_) + size_t(sx)) * 4];
      float* d = &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      float a = s[3] * opacity, ia = 1 - a;
      // Source colour is already multiplied by its alpha, so it is scaled by opacity alone, not by
      // `a`.
      for (int k = 0; k < 3; ++k) d[k] = s[k] * opacity + d[k] * ia;
      d[3] = a + d[3] * ia;
    }
  }
}

void ArtCanvas::Move(int dx, int dy, float opacity) {
  // Rows and columns are walked against the move, so each pixel is read before it is written.
  for (int j = 0; j < height_; ++j) {
    // With dx 2 on a row of 5, pixel 4 reads 2, then 3 reads 1 and 2 reads 0; left to right, pixel
    // 2 would be overwritten before 4 read it.
    const int y = dy > 0 ? height_ - 1 - j : j, sy = y - dy;
    for (int i = 0; i < width_; ++i) {
      const int x = dx > 0 ? width_ - 1 - i : i, sx = x - dx;
      float* d = &px_[(size_t(y) * size_t(width_) + size_t(x)) * 4];
      if (sx < 0 || sx >= width_ || sy < 0 || sy >= height_) {
        std::fill(d, d + 4, 0.0f);
        continue;
      }
      const float* s = &px_[(size_t(sy) * size_t(width_) + size_t(sx)) * 4];
      for (int k = 0; k < 4; ++k) d[k] = s[k] * opacity;
    }
  }
}

ArtCanvas ArtCanvas::Silhouette(Color color) const {
  ArtCanvas out(width_, height_);
  for (size_t i = 0; i < px_.size(); i += 4) {
    // The alpha of `color` scales the result: a pixel at 0.5 with a colour alpha of 0.4 ends at
    // 0.2.
    float a = px_[i + 3] * color.a;
    out.px_[i] = color.r * a, out.px_[i + 1] = color.g * a, out.px_[i + 2] = color.b * a, out.px_[i + 3] = a;
  }
  return out;
}

std::shared_ptr<SpriteImage> ArtCanvas::ToSprite(std::string name, float pixelsPerUnit, Vec2 pivot) const {
  auto s = std::make_shared<SpriteImage>();
  s->name = std::move(name);
  s->width = width_;
  s->height = height_;
  s->pixelsPerUnit = pixelsPerUnit;
  s->pivot = pivot;
  s->pixels.resize(size_t(width_) * size_t(height_));
  for (size_t i = 0; i < s->pixels.size(); ++i) {
    const float* p = &px_[i * 4];
    uint32_t a = ToByte(p[3]);
    // A paint with channels above 1 can leave colour greater than alpha. Capping it restores the
    // premultiplied rule, which a blend adding bytes without saturation, like Over in
    // blend_rows.cpp, needs to avoid wrapping.
    uint32_t r = std::min<uint32_t>(ToByte(p[0]), a), g = std::min<uint32_t>(ToByte(p[1]), a),
             b = std::min<uint32_t>(ToByte(p[2]), a);
    s->pixels[i] = a << 24 | r << 16 | g << 8 | b;
  }
  return s;
}

float Noise(float x, float y, int period, uint32_t seed) {
  auto lattice = [&](int ix, int iy) {
    // The second modulo handles negative cells: with period 4, -1 becomes 3, so the pattern also
    // repeats left of and above the origin.
    ix = ((ix % period) + period) % period;
    iy = ((iy % period) + period) % period;
    return Hash01(uint32_t(ix) * 73856093u ^ uint32_t(iy) * 19349663u ^ seed * 83492791u);
  };
  // Floor rather than truncation keeps the fraction in range for negatives: -0.25 lies in cell -1
  // at 0.75.
  int ix = int(std::floor(x)), iy = int(std::floor(y));
  float fx = x - float(ix), fy = y - float(iy);
  // Easing makes the slope zero at lattice lines, which hides creases between cells; 0.25 becomes
  // about 0.156.
  fx = fx * fx * (3 - 2 * fx);
  fy = fy * fy * (3 - 2 * fy);
  float a = lattice(ix, iy), b = lattice(ix + 1, iy), c = lattice(ix, iy + 1), d = lattice(ix + 1, iy + 1);
  return Lerp(Lerp(a, b, fx), Lerp(c, d, fx), fy);
}

float Fractal(float x, float y, int period, int octaves, uint32_t seed) {
  float sum = 0, amp = 1, total = 0;
  for (int o = 0; o < octaves; ++o) {
    sum += Noise(x, y, period, seed + uint32_t(o) * 1013u) * amp;
    total += amp;
    amp *= 0.5f;
    x *= 2, y *= 2;
    // Period doubles along with the coordinates, so each octave still tiles over the span of the
    // first. Dividing by the summed weights, 1.75 for three octaves, keeps the result in range;
    // `octaves` must be at least 1.
    period *= 2;
  }
  return sum / total;
}

// Reads 0xRRGGBB: 0xFF8000 gives 1, about 0.502 and 0.
Color Rgb(int hex, float alpha) {
  return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, alpha};
}
Color Shade(Color c, float f) { return {Clamp01(c.r * f), Clamp01(c.g * f), Clamp01(c.b * f), c.a}; }
Color Mix(Color a, Color b, float t) { return Color::Lerp(a, b, t); }

} // namespace tf::art
