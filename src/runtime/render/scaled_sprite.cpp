#include "runtime/render/scaled_sprite.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace tf {
namespace {

constexpr int kMinStep = -28;  // 1/128 of the size
constexpr int kMaxStep = 12;   // 8 times the size
constexpr int kMaxSide = 2048;

int Step(float scale) {
  if (!(scale > 0)) return 0;
  return std::clamp(int(std::lround(std::log2(scale) * 4.0f)), kMinStep, kMaxStep);
}
int SizeFor(int size, int step) {
  return std::clamp(int(std::lround(float(size) * std::exp2(float(step) / 4.0f))), 1, kMaxSide);
}

// One axis of the resampling: weights of source samples for each output sample, all in one
// array (`first[i]` .. `first[i + 1]` are output sample i's).
struct Tap {
  int index;
  float weight;
};
struct Taps {
  std::vector<Tap> taps;
  std::vector<size_t> first;
};
Taps TapsFor(int from, int to) {
  Taps out;
  out.first.reserve(size_t(to) + 1);
  float ratio = float(from) / float(to);
  for (int i = 0; i < to; ++i) {
    out.first.push_back(out.taps.size());
    if (to <= from) {
      // Box: the source interval the output pixel covers.
      float s0 = float(i) * ratio, s1 = float(i + 1) * ratio;
      for (int k = int(std::floor(s0)); k < int(std::ceil(s1)); ++k) {
        float w = std::min(s1, float(k + 1)) - std::max(s0, float(k));
        if (w > 0 && k >= 0 && k < from) out.taps.push_back({k, w / (s1 - s0)});
      }
    } else {
      float s = (float(i) + 0.5f) * ratio - 0.5f;
      int k = int(std::floor(s));
      float f = s - float(k);
      out.taps.push_back({std::clamp(k, 0, from - 1), 1 - f});
      out.taps.push_back({std::clamp(k + 1, 0, from - 1), f});
    }
  }
  out.first.push_back(out.taps.size());
  return out;
}

} // namespace

Image Resample(const uint32_t* pixels, int width, int height, int newWidth, int newHeight) {
  const Taps tx = TapsFor(width, newWidth), ty = TapsFor(height, newHeight);
  // Horizontal pass into float channels, then vertical. Each source row is turned into floats
  // once (a picture made larger reads every source pixel several times), and the vertical pass
  // adds whole rows, tap by tap: every output channel still sums its taps in the same order.
  // The horizontal pass keeps only the rows the output rows still need (source rows are taken in
  // order), in a ring as deep as one output row's taps: a ground drawn at three times its size in
  // the garage would otherwise hold 31 MB of float rows while its copy is made.
  const size_t midStride = size_t(newWidth) * 4;
  size_t depth = 1;
  for (size_t y = 0; y < size_t(newHeight); ++y) {
    int low = height, high = -1;
    for (size_t k = ty.first[y]; k < ty.first[y + 1]; ++k) low = std::min(low, ty.taps[k].index), high = std::max(high, ty.taps[k].index);
    if (high >= low) depth = std::max(depth, size_t(high - low + 1));
  }
  std::vector<float> mid(midStride * depth);
  std::vector<float> source(size_t(width) * 4);
  int made = -1;  // the last source row turned into a mid row
  auto rowOf = [&](int y) {
    while (made < y) {
      ++made;
      const uint32_t* row = pixels + size_t(made) * size_t(width);
      for (int x = 0; x < width; ++x) {
        const uint32_t p = row[x];
        float* f = source.data() + size_t(x) * 4;
        f[0] = float(p >> 24), f[1] = float((p >> 16) & 255), f[2] = float((p >> 8) & 255), f[3] = float(p & 255);
      }
      float* out = mid.data() + size_t(made) % depth * midStride;
      for (int x = 0; x < newWidth; ++x) {
        float acc[4] = {0, 0, 0, 0};
        for (size_t k = tx.first[size_t(x)]; k < tx.first[size_t(x) + 1]; ++k) {
          const Tap& t = tx.taps[k];
          const float* f = source.data() + size_t(t.index) * 4;
          for (int c = 0; c < 4; ++c) acc[c] += f[c] * t.weight;
        }
        std::copy(acc, acc + 4, out + size_t(x) * 4);
      }
    }
    return mid.data() + size_t(y) % depth * midStride;
  };
  Image out(newWidth, newHeight);
  std::vector<float> acc(midStride);
  for (int y = 0; y < newHeight; ++y) {
    std::fill(acc.begin(), acc.end(), 0.0f);
    for (size_t k = ty.first[size_t(y)]; k < ty.first[size_t(y) + 1]; ++k) {
      const Tap& t = ty.taps[k];
      const float* m = rowOf(t.index);
      const float w = t.weight;
      for (size_t i = 0; i < midStride; ++i) acc[i] += m[i] * w;
    }
    uint32_t* row = out.Row(y);
    auto byte = [](float v) { return uint32_t(std::clamp(int(v + 0.5f), 0, 255)); };
    for (int x = 0; x < newWidth; ++x) {
      const float* a4 = acc.data() + size_t(x) * 4;
      uint32_t a = byte(a4[0]);
      uint32_t r = std::min(byte(a4[1]), a), g = std::min(byte(a4[2]), a), b = std::min(byte(a4[3]), a);
      row[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return out;
}

namespace {

// The visible part of a picture and whether it is all opaque. Rows and columns are scanned only
// as far as they can move the bounds, and the opacity test runs row by row without branching:
// a full-screen ground (half a million pixels) is trimmed in a fraction of a millisecond.
void Trim(SpriteScaleCache::Entry& e, const uint32_t* pixels, int width, int height) {
  auto row = [&](int y) { return pixels + size_t(y) * size_t(width); };
  auto empty = [&](int y) { return std::all_of(row(y), row(y) + width, [](uint32_t p) { return p == 0; }); };
  int y0 = 0;
  while (y0 < height && empty(y0)) ++y0;
  if (y0 == height) {
    e.trimX = e.trimY = e.trimWidth = e.trimHeight = 0;
    e.opaque = false;
    return;
  }
  int y1 = height - 1;
  while (empty(y1)) --y1;
  int x0 = width, x1 = -1;
  for (int y = y0; y <= y1; ++y) {
    const uint32_t* r = row(y);
    for (int x = 0; x < x0; ++x)
      if (r[x] != 0) {
        x0 = x;
        break;
      }
    for (int x = width - 1; x > x1; --x)
      if (r[x] != 0) {
        x1 = x;
        break;
      }
  }
  e.trimX = x0, e.trimY = y0, e.trimWidth = x1 - x0 + 1, e.trimHeight = y1 - y0 + 1;
  e.opaque = true;
  for (int y = y0; y <= y1 && e.opaque; ++y) {
    const uint32_t* r = row(y);
    uint32_t all = 0xFFFFFFFFu;
    for (int x = x0; x <= x1; ++x) all &= r[x];
    e.opaque = (all >> 24) == 255;
  }
}

ScaledView ViewOf(const SpriteImage& sprite, const SpriteScaleCache::Entry& e) {
  const bool held = e.own() ? !sprite.pixels.empty() : !e.image.pixels.empty();
  const uint32_t* pixels = !held ? nullptr : e.own() ? sprite.pixels.data() : e.image.pixels.data();
  ScaledView v;
  v.view.pixels = pixels ? pixels + size_t(e.trimY) * size_t(e.width) + size_t(e.trimX) : nullptr;
  v.view.width = e.trimWidth;
  v.view.height = e.trimHeight;
  v.view.stride = e.width;
  v.view.opaque = e.opaque;
  v.offsetX = e.trimX;
  v.offsetY = e.trimY;
  v.scaleX = float(e.width) / float(sprite.width);
  v.scaleY = float(e.height) / float(sprite.height);
  v.copy = e.copy();
  return v;
}

} // namespace

int ScaleStep(float scale) { return Step(scale); }

ScaledView ScaledSprite(const SpriteImage& shared, float scaleX, float scaleY) {
  const SpriteImage& sprite = shared.Painted();
  if (sprite.width <= 0 || sprite.height <= 0 || sprite.pixels.size() < size_t(sprite.width) * size_t(sprite.height))
    return {};
  int qx = Step(scaleX), qy = Step(scaleY);
  auto& entries = sprite.scaled.entries;
  for (auto& e : entries)
    if (e.qx == qx && e.qy == qy) {
      // A copy let go with the sprite's pixels is made again: the same pixels, so its trim holds.
      if (!e.own() && e.image.pixels.empty())
        e.image = Resample(sprite.pixels.data(), sprite.width, sprite.height, e.width, e.height);
      return ViewOf(sprite, e);
    }
  SpriteScaleCache::Entry e;
  e.qx = qx;
  e.qy = qy;
  e.width = sprite.width, e.height = sprite.height;
  if (!e.own()) {
    e.image = Resample(sprite.pixels.data(), sprite.width, sprite.height, SizeFor(sprite.width, qx), SizeFor(sprite.height, qy));
    e.width = e.image.width, e.height = e.image.height;
    Trim(e, e.image.pixels.data(), e.image.width, e.image.height);
  } else {
    Trim(e, sprite.pixels.data(), sprite.width, sprite.height);
  }
  entries.push_back(std::move(e));
  return ViewOf(sprite, entries.back());
}

bool KnownScaledSprite(const SpriteImage& sprite, float scaleX, float scaleY, ScaledView& out) {
  if (sprite.width <= 0 || sprite.height <= 0) return false;
  const int qx = Step(scaleX), qy = Step(scaleY);
  for (const auto& e : sprite.scaled.entries)
    if (e.qx == qx && e.qy == qy) {
      out = ViewOf(sprite, e);
      return true;
    }
  return false;
}

} // namespace tf
