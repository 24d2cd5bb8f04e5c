#pragma once
// The software rasterizer's primitives, on frame-buffer pixels (origin top-left, y down). Every
// routine clips per row to the image and loops over plain pixel rows: no per-pixel calls through
// pointers, nearest sampling from images prepared at about the drawn size (scaled_sprite.h).
#include <cstdint>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/image.h"

namespace tf {

enum class BlendMode { Normal, Additive };
class DeferredClear;

/// A colour multiplier for premultiplied pixels: channels already multiplied by alpha, 0..256.
struct Tint {
  uint32_t r = 256, g = 256, b = 256, a = 256;
  static Tint From(Color c);
  bool IsWhite() const { return r == 256 && g == 256 && b == 256 && a == 256; }
  bool IsInvisible() const { return a == 0 && (r | g | b) == 0; }
};

/// Maps source pixel coordinates (u right, v down) to frame pixels: (x, y) = (a u + c v + tx, b u + d v + ty).
struct Affine2 {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
  Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  float Determinant() const { return a * d - b * c; }
  Affine2 Inverse() const;
  /// this after `first`: p -> this(first(p)).
  Affine2 operator*(const Affine2& first) const;
};

struct PixelView {
  const uint32_t* pixels = nullptr;  // top-left pixel
  int width = 0, height = 0;
  int stride = 0;       // pixels from one row to the next; 0 means width
  bool opaque = false;  // every pixel has alpha 255 (lets the blend become a copy)
  int rowStride() const { return stride > 0 ? stride : width; }
};

/// The rows [top, bottom) of the frame a draw may write; the rest is left alone. A frame drawn in
/// bands (raster_queue.h) gives each band its rows: rows are drawn independently of each other, so
/// the picture is the same however it is split.
struct RowRange {
  int top = 0;
  int bottom = 1 << 30;
};

/// The renderer's shortcuts, on by default: unscaled rows copied or blended straight from the
/// source, and the frame's clear put off while opaque copies cover it (deferred_clear.h). Off,
/// every draw takes the general path: the reference the pixel tests hold the shortcuts to.
void SetRasterShortcuts(bool on);
bool RasterShortcuts();

/// A filled rectangle [x0, x1) x [y0, y1) (fractions round to the nearest pixel edge).
void FillRect(Image& dst, float x0, float y0, float x1, float y1, uint32_t premultiplied, BlendMode mode, RowRange rows = {});
/// Whole image clear to one opaque colour.
void Clear(Image& dst, uint32_t pixel, RowRange rows = {});
/// Draws `src` through `toFrame` (source pixel space to frame pixels), nearest sampling at pixel
/// centres, multiplied by `tint`. With a pending `clear` (deferred_clear.h), an opaque copy notes
/// the pixels it wrote and anything else finishes the clear first.
void DrawImage(Image& dst, const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode,
               DeferredClear* clear = nullptr, RowRange rows = {});
/// An alpha mask (0..255 coverage) at integer position (x, y) = its top-left corner, in one colour.
void DrawMask(Image& dst, const uint8_t* mask, int width, int height, int x, int y, Color color, RowRange rows = {});

struct MeshVertex {
  Vec2 position;  // frame pixels
  Vec2 uv;        // texture coordinates, 0..1 across the texture (v up, as meshes use)
  Color color;    // straight RGBA, multiplies the texture
};
/// One triangle with affine interpolation of uv and colour; `texture` may be empty (colour only).
/// Texture coordinates wrap (repeat).
void DrawTriangle(Image& dst, const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture,
                  BlendMode mode, RowRange rows = {});

// --- pixel arithmetic on premultiplied ARGB ---
/// Source over destination, both premultiplied. Branch-free: the weight of what is below is
/// (256 - alpha) / 256, exact for alpha 0 and 255 and never more than 255 per channel.
inline uint32_t BlendOver(uint32_t d, uint32_t s) {
  uint32_t ia = 256 - (s >> 24);
  uint32_t rb = (((d & 0x00FF00FFu) * ia) >> 8) & 0x00FF00FFu;
  uint32_t ag = (((d >> 8) & 0x00FF00FFu) * ia) & 0xFF00FF00u;
  return s + (rb | ag);
}
inline uint32_t AddSaturate(uint32_t d, uint32_t s) {
  uint32_t rb = (d & 0x00FF00FFu) + (s & 0x00FF00FFu);
  uint32_t ag = ((d >> 8) & 0x00FF00FFu) + ((s >> 8) & 0x00FF00FFu);
  rb = (rb | (((rb >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
  ag = (ag | (((ag >> 8) & 0x00010001u) * 0xFFu)) & 0x00FF00FFu;
  return rb | (ag << 8);
}
/// Each channel times its multiplier / 256, rounded to nearest.
inline uint32_t ApplyTint(uint32_t s, const Tint& t) {
  uint32_t a = ((s >> 24) * t.a + 128) >> 8, r = (((s >> 16) & 255) * t.r + 128) >> 8,
           g = (((s >> 8) & 255) * t.g + 128) >> 8, b = ((s & 255) * t.b + 128) >> 8;
  return a << 24 | r << 16 | g << 8 | b;
}

} // namespace tf
