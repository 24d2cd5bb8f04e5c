#include "runtime/render/gpu/gpu_frame.h"

#include <algorithm>
#include <cmath>

#include <SDL.h>

#include "runtime/core/log.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {

constexpr int kMaxTiles = 8;  // a mesh triangle may span this many texture repeats per axis

// Premultiplied ARGB to straight ARGB (rounded; transparent stays 0).
uint32_t Straight(uint32_t p) {
  // Divides the alpha back out of each channel, rounding to nearest: alpha 128 with channel 64
  // gives (16320 + 64) / 128 = 128. Alpha 0 must leave early to avoid a division by zero, and the
  // min caps a channel larger than its alpha.
  uint32_t a = p >> 24;
  if (a == 255 || a == 0) return p;
  auto channel = [a](uint32_t c) { return std::min(255u, (c * 255u + a / 2) / a); };
  return a << 24 | channel((p >> 16) & 255) << 16 | channel((p >> 8) & 255) << 8 | channel(p & 255);
}

GpuBlend StraightBlend(BlendMode mode) { return mode == BlendMode::Additive ? GpuBlend::StraightAdd : GpuBlend::StraightOver; }

} // namespace

GpuFrame::GpuFrame(GpuDevice& device)
    : device_(device), premultiplied_(device.blendsPremultiplied()), largestSquare_(device.largestSquare()), atlas_(device),
      batch_(device) {}

GpuFrame::~GpuFrame() = default;

// Premultiplied over: dst = src + dst * (1 - src alpha), alpha alike. With premultiplied texels and
// tints, additive drawing is the same blend with the source alpha at 0, so that over and additive
// draws go out in one run.
GpuFrame::Bytes4 GpuFrame::VertexColor(Color tint, BlendMode mode) const {
  if (!premultiplied_) return {ToByte(tint.r), ToByte(tint.g), ToByte(tint.b), ToByte(tint.a)};
  const float a = std::clamp(tint.a, 0.0f, 1.0f);
  return {ToByte(tint.r * a), ToByte(tint.g * a), ToByte(tint.b * a), mode == BlendMode::Additive ? uint8_t(0) : ToByte(a)};
}

GpuBlend GpuFrame::Blend(BlendMode mode) const { return premultiplied_ ? GpuBlend::Premultiplied : StraightBlend(mode); }

void GpuFrame::DrawIntoWindow(int x, int y, int width, int height) {
  intoWindow_ = true;
  windowArea_[0] = x, windowArea_[1] = y, windowArea_[2] = width, windowArea_[3] = height;
}

bool GpuFrame::Begin(int width, int height) {
  const bool intoWindow = intoWindow_ && width == windowArea_[2] && height == windowArea_[3];
  const bool ok = intoWindow ? device_.TargetWindow({windowArea_[0], windowArea_[1], width, height})
                             : device_.TargetPicture(width, height);
  if (!ok) {
    // Tried again each frame (the size may change); said once.
    if (!reportedNoTarget_)
      Log::Error("Cannot draw a {}x{} picture {} on the GPU: {}", width, height, intoWindow ? "into the window" : "into a texture",
                 SDL_GetError());
    reportedNoTarget_ = true;
    width_ = height_ = 0;
    return false;
  }
  drawingIntoWindow_ = intoWindow;
  width_ = width, height_ = height;
  return true;
}

void GpuFrame::Clear(Color background) {
  atlas_.EndFrame();
  stats_ = {};
  batch_.ResetCount();
  Bytes4 c = {ToByte(background.r), ToByte(background.g), ToByte(background.b), 255};
  device_.Clear(0xFF000000u | uint32_t(c.r) << 16 | uint32_t(c.g) << 8 | c.b);
}

void GpuFrame::End() {
  batch_.Flush();
  stats_.calls = batch_.calls();
}

TextureRegion GpuFrame::Region(const TextureKey& key, const uint32_t* premultiplied, int width, int height, int stride,
                               bool straight, GpuSampling sampling) {
  if (const TextureRegion* found = atlas_.Find(key)) return *found;
  if (!premultiplied) return {};  // drawn from its texture only, which is gone
  if (premultiplied_ && !straight)
    return atlas_.Add(key, premultiplied, width, height, stride, [this] { batch_.Flush(); }, sampling);
  std::vector<uint32_t> texels(size_t(width) * size_t(height));  // freed after: uploads are rare
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = premultiplied + size_t(y) * size_t(stride);
    uint32_t* out = texels.data() + size_t(y) * size_t(width);
    for (int x = 0; x < width; ++x) out[x] = Straight(row[x]);
  }
  return atlas_.Add(key, texels.data(), width, height, width, [this] { batch_.Flush(); }, sampling);
}

void GpuFrame::DrawImage(const PixelView& view, uint64_t owner, uint32_t copy, const Affine2& toFrame, Color tint,
                         BlendMode mode, GpuSampling sampling) {
  if (view.width <= 0 || view.height <= 0) return;
  TextureRegion r = Region({owner, nullptr, copy}, view.pixels, view.width, view.height, view.rowStride(), false, sampling);
  if (!r.texture) return;
  const float w = float(view.width), h = float(view.height);
  Vec2 p[4] = {toFrame.Apply({0, 0}), toFrame.Apply({w, 0}), toFrame.Apply({w, h}), toFrame.Apply({0, h})};
  Bytes4 c = VertexColor(tint, mode);
  // An opaque picture drawn untinted is copied, not blended (the ground): the software path makes
  // the same shortcut, and it spares the GPU reading what is below.
  const bool copied = mode == BlendMode::Normal && view.opaque && (c.r & c.g & c.b & c.a) == 255;
  const GpuBlend blend = copied ? GpuBlend::Copy : Blend(mode);
  // A square picture drawn upright, unmirrored and wholly inside the target (a point outside is
  // dropped whole, not cut) goes as one square where the device has them: the particles.
  const float side = toFrame.a * w;
  if (largestSquare_ > 0 && view.width == view.height && toFrame.b == 0 && toFrame.c == 0 && toFrame.a > 0 &&
      std::abs(toFrame.d * h - side) <= 1e-4f * side && side <= largestSquare_) {
    const Vec2 centre = toFrame.Apply({w / 2, h / 2});
    const float half = side / 2;
    if (centre.x - half >= 0 && centre.y - half >= 0 && centre.x + half <= float(width_) && centre.y + half <= float(height_)) {
      Square(r, centre, side, c, blend);
      return;
    }
  }
  Quad(r, p, c, blend);
}

bool GpuFrame::HasOwnTexture(uint64_t owner, uint32_t copy) { return atlas_.HasOwn({owner, nullptr, copy}); }

void GpuFrame::Quad(const TextureRegion& r, const Vec2 p[4], Bytes4 c, GpuBlend blend) {
  batch_.Use(r.texture, blend, GpuShape::Quads);
  batch_.Vertex({p[0].x, p[0].y, r.u0, r.v0, c.r, c.g, c.b, c.a});
  batch_.Vertex({p[1].x, p[1].y, r.u1, r.v0, c.r, c.g, c.b, c.a});
  batch_.Vertex({p[2].x, p[2].y, r.u1, r.v1, c.r, c.g, c.b, c.a});
  batch_.Vertex({p[3].x, p[3].y, r.u0, r.v1, c.r, c.g, c.b, c.a});
  ++stats_.quads;
}

void GpuFrame::Square(const TextureRegion& r, Vec2 centre, float side, Bytes4 c, GpuBlend blend) {
  batch_.Use(r.texture, blend, GpuShape::Squares);
  batch_.Vertex({centre.x, centre.y, r.u0, r.v0, c.r, c.g, c.b, c.a});
  batch_.Vertex({side, 0, r.u1, r.v1, 0, 0, 0, 0});
  ++stats_.quads;
}

TextureRegion GpuFrame::TiledRegion(const SpriteImage& texture, int tiles) {
  TextureKey key{texture.scaled.id, texture.pixels.data(), uint32_t(tiles)};
  if (const TextureRegion* found = atlas_.Find(key)) return *found;
  const int w = texture.width, h = texture.height, tw = w * tiles, th = h * tiles;
  std::vector<uint32_t> tiled(size_t(tw) * size_t(th));
  for (int y = 0; y < th; ++y) {
    const uint32_t* row = texture.pixels.data() + size_t(y % h) * size_t(w);
    uint32_t* out = tiled.data() + size_t(y) * size_t(tw);
    for (int x = 0; x < tw; ++x) out[x] = row[x % w];
  }
  return Region(key, tiled.data(), tw, th, tw, true);
}

void GpuFrame::DrawTriangles(const MeshVertex* vertices, const int* indices, size_t indexCount, const SpriteImage* texture,
                             BlendMode mode) {
  const bool textured = texture && texture->width > 0 && texture->height > 0 &&
                        texture->pixels.size() == size_t(texture->width) * size_t(texture->height);
  // Texture coordinates in repeats, v down (as the software path samples them): each triangle is
  // moved by whole repeats next to the origin and drawn from a texture holding the picture tiled
  // enough times to cover the widest triangle, so no sampler wrapping is needed.
  int tiles = 1;
  if (textured) {
    for (size_t i = 0; i + 2 < indexCount; i += 3) {
      float u[3], v[3];
      for (int k = 0; k < 3; ++k) {
        const MeshVertex& m = vertices[indices[i + size_t(k)]];
        u[k] = m.uv.x, v[k] = 1 - m.uv.y;
      }
      float spanU = std::max({u[0], u[1], u[2]}) - std::floor(std::min({u[0], u[1], u[2]}));
      float spanV = std::max({v[0], v[1], v[2]}) - std::floor(std::min({v[0], v[1], v[2]}));
      tiles = std::max(tiles, int(std::ceil(std::max(spanU, spanV) - 1e-4f)));
    }
    int limit = std::max(1, atlas_.largest() / std::max(texture->width, texture->height));
    tiles = std::clamp(tiles, 1, std::min(kMaxTiles, limit));
  }
  TextureRegion r = textured ? TiledRegion(*texture, tiles) : atlas_.White();
  if (!r.texture) return;
  const float n = float(tiles);
  // Meshes blend straight colour whatever the renderer: their vertex colours are interpolated
  // straight and multiply the texel, as in software, which premultiplied vertex colours would not
  // match where alpha changes across a triangle.
  batch_.Use(r.texture, StraightBlend(mode), GpuShape::Triangles);
  for (size_t i = 0; i + 2 < indexCount; i += 3) {
    const MeshVertex* m[3] = {&vertices[indices[i]], &vertices[indices[i + 1]], &vertices[indices[i + 2]]};
    float shiftU = 0, shiftV = 0;
    if (textured) {
      shiftU = std::floor(std::min({m[0]->uv.x, m[1]->uv.x, m[2]->uv.x}));
      shiftV = std::floor(std::min({1 - m[0]->uv.y, 1 - m[1]->uv.y, 1 - m[2]->uv.y}));
    }
    for (const MeshVertex* v : m) {
      float u = r.u0, t = r.v0;
      if (textured) {
        u = r.u0 + std::clamp((v->uv.x - shiftU) / n, 0.0f, 1.0f) * (r.u1 - r.u0);
        t = r.v0 + std::clamp((1 - v->uv.y - shiftV) / n, 0.0f, 1.0f) * (r.v1 - r.v0);
      }
      batch_.Vertex({v->position.x, v->position.y, u, t, ToByte(v->color.r), ToByte(v->color.g), ToByte(v->color.b),
                     ToByte(v->color.a)});
    }
    ++stats_.triangles;
  }
}

void GpuFrame::FillRect(float fx0, float fy0, float fx1, float fy1, Color color, BlendMode mode) {
  auto round = [](float v) { return std::floor(v + 0.5f); };
  float x0 = std::max(0.0f, round(fx0)), x1 = std::min(float(width_), round(fx1));
  float y0 = std::max(0.0f, round(fy0)), y1 = std::min(float(height_), round(fy1));
  if (x1 <= x0 || y1 <= y0 || color.a <= 0) return;
  TextureRegion r = atlas_.White();
  if (!r.texture) return;
  Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Quad(r, p, VertexColor(color, mode), Blend(mode));
}

void GpuFrame::DrawMask(const uint8_t* mask, int width, int height, int x, int y, Color color, uint64_t owner) {
  if (!mask || width <= 0 || height <= 0) return;
  TextureKey key{owner, mask, 0};
  const TextureRegion* found = atlas_.Find(key);
  TextureRegion r;
  if (found) {
    r = *found;
  } else {
    // White at the mask's coverage, straight or premultiplied as the textures hold colour.
    std::vector<uint32_t> texels(size_t(width) * size_t(height));
    for (size_t i = 0; i < texels.size(); ++i)
      texels[i] = premultiplied_ ? uint32_t(mask[i]) * 0x01010101u : uint32_t(mask[i]) << 24 | 0x00FFFFFFu;
    r = atlas_.Add(key, texels.data(), width, height, width, [this] { batch_.Flush(); });
  }
  if (!r.texture) return;
  const float x0 = float(x), y0 = float(y), x1 = float(x + width), y1 = float(y + height);
  Vec2 p[4] = {{x0, y0}, {x1, y0}, {x1, y1}, {x0, y1}};
  Quad(r, p, VertexColor(color, BlendMode::Normal), Blend(BlendMode::Normal));
}

bool GpuFrame::ReadPixels(Image& into) {
  if (width_ <= 0 || height_ <= 0 || (!drawingIntoWindow_ && !device_.hasPicture())) return false;
  batch_.Flush();
  bool ok = device_.ReadPixels(width_, height_, into);
  if (!ok) Log::Error("Cannot read the picture back: {}", SDL_GetError());
  return ok;
}

} // namespace tf
