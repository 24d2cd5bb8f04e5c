#pragma once
// A picture in memory: the frame buffer the software renderer draws into, and the pixel format
// shared with sprites: premultiplied ARGB, 0xAARRGGBB per uint32_t, rows top to bottom.
#include <cstdint>
#include <vector>

#include "runtime/math/color.h"

namespace tf {

struct Image {
  int width = 0, height = 0;
  std::vector<uint32_t> pixels;  // width * height, top row first

  Image() = default;
  Image(int w, int h, uint32_t fill = 0) : width(w), height(h), pixels(size_t(w) * size_t(h), fill) {}
  uint32_t* Row(int y) { return pixels.data() + size_t(y) * size_t(width); }
  const uint32_t* Row(int y) const { return pixels.data() + size_t(y) * size_t(width); }
  uint32_t At(int x, int y) const { return pixels[size_t(y) * size_t(width) + size_t(x)]; }
};

inline uint8_t ToByte(float v) { return uint8_t(v <= 0 ? 0 : v >= 1 ? 255 : int(v * 255.0f + 0.5f)); }

/// A straight RGBA colour as one premultiplied ARGB pixel.
inline uint32_t PremultipliedPixel(Color c) {
  float a = c.a < 0 ? 0 : c.a > 1 ? 1 : c.a;
  return uint32_t(ToByte(a)) << 24 | uint32_t(ToByte(c.r * a)) << 16 | uint32_t(ToByte(c.g * a)) << 8 |
         uint32_t(ToByte(c.b * a));
}
/// A premultiplied pixel back to a straight RGBA colour (black for a fully transparent pixel).
inline Color StraightColor(uint32_t p) {
  float a = float(p >> 24) / 255.0f;
  if (a <= 0) return Color(0, 0, 0, 0);
  return Color(float((p >> 16) & 255) / 255.0f / a, float((p >> 8) & 255) / 255.0f / a, float(p & 255) / 255.0f / a, a);
}

} // namespace tf
