#include "runtime/render/scaled_sprite.h"

#include <algorithm>
#include <cmath>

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

// One axis of the resampling: weights of source samples for each output sample.
struct Tap {
  int index;
  float weight;
};
std::vector<std::vector<Tap>> Taps(int from, int to) {
  std::vector<std::vector<Tap>> taps(static_cast<size_t>(to));
  float ratio = float(from) / float(to);
  for (int i = 0; i < to; ++i) {
    auto& t = taps[size_t(i)];
    if (to <= from) {
      // Box: the source interval the output pixel covers.
      float s0 = float(i) * ratio, s1 = float(i + 1) * ratio;
      for (int k = int(std::floor(s0)); k < int(std::ceil(s1)); ++k) {
        float w = std::min(s1, float(k + 1)) - std::max(s0, float(k));
        if (w > 0 && k >= 0 && k < from) t.push_back({k, w / (s1 - s0)});
      }
    } else {
      float s = (float(i) + 0.5f) * ratio - 0.5f;
      int k = int(std::floor(s));
      float f = s - float(k);
      t.push_back({std::clamp(k, 0, from - 1), 1 - f});
      t.push_back({std::clamp(k + 1, 0, from - 1), f});
    }
  }
  return taps;
}

} // namespace

Image Resample(const uint32_t* pixels, int width, int height, int newWidth, int newHeight) {
  auto tx = Taps(width, newWidth), ty = Taps(height, newHeight);
  // Horizontal pass into float channels, then vertical.
  std::vector<float> mid(size_t(newWidth) * size_t(height) * 4);
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + size_t(y) * size_t(width);
    for (int x = 0; x < newWidth; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (const Tap& t : tx[size_t(x)]) {
        uint32_t p = row[t.index];
        acc[0] += float(p >> 24) * t.weight;
        acc[1] += float((p >> 16) & 255) * t.weight;
        acc[2] += float((p >> 8) & 255) * t.weight;
        acc[3] += float(p & 255) * t.weight;
      }
      std::copy(acc, acc + 4, mid.begin() + (ptrdiff_t(y) * newWidth + x) * 4);
    }
  }
  Image out(newWidth, newHeight);
  for (int y = 0; y < newHeight; ++y) {
    for (int x = 0; x < newWidth; ++x) {
      float acc[4] = {0, 0, 0, 0};
      for (const Tap& t : ty[size_t(y)]) {
        const float* m = mid.data() + (ptrdiff_t(t.index) * newWidth + x) * 4;
        for (int c = 0; c < 4; ++c) acc[c] += m[c] * t.weight;
      }
      auto byte = [](float v) { return uint32_t(std::clamp(int(v + 0.5f), 0, 255)); };
      uint32_t a = byte(acc[0]);
      uint32_t r = std::min(byte(acc[1]), a), g = std::min(byte(acc[2]), a), b = std::min(byte(acc[3]), a);
      out.Row(y)[x] = a << 24 | r << 16 | g << 8 | b;
    }
  }
  return out;
}

ScaledView ScaledSprite(const Sprite& sprite, float scaleX, float scaleY) {
  int qx = Step(scaleX), qy = Step(scaleY);
  if ((qx == 0 && qy == 0) || sprite.width <= 0 || sprite.height <= 0)
    return {{sprite.pixels.data(), sprite.width, sprite.height}, 1, 1};
  auto& entries = sprite.scaled.entries;
  for (const auto& e : entries)
    if (e.qx == qx && e.qy == qy)
      return {{e.image.pixels.data(), e.image.width, e.image.height}, float(e.image.width) / float(sprite.width),
              float(e.image.height) / float(sprite.height)};
  int w = SizeFor(sprite.width, qx), h = SizeFor(sprite.height, qy);
  entries.push_back({qx, qy, Resample(sprite.pixels.data(), sprite.width, sprite.height, w, h)});
  const Image& img = entries.back().image;
  return {{img.pixels.data(), img.width, img.height}, float(w) / float(sprite.width), float(h) / float(sprite.height)};
}

} // namespace tf
