#pragma once
// The GPU draw path: the same frame the software rasterizer draws (raster.h), drawn instead
// through a GpuDevice (gpu_device.h: a GL context of our own, or an SDL_Renderer), straight into
// the window's back buffer at the letterbox (DrawIntoWindow) or into a picture texture of the
// game's picture size that the window then shows letterboxed. Sprites, particles and canvas images
// are quads (upright square ones wholly inside the picture one square each where the device has
// squares: GpuShape::Squares), meshes their own triangles, text glyph quads, all batched into runs
// from one texture atlas (texture_atlas.h, geometry_batch.h): one draw per run of a texture and
// blend, and with premultiplied blending over and additive draws share a run.
//
// It samples exactly what the software path samples (the sprite copies resampled to the drawn
// size, nearest texels at pixel centres; the mesh texture itself) and blends the same way, so the
// two pictures differ only by rounding and by which pixels on a shape's very edge count as inside
// (tests/runtime/render/gpu_path_test.cpp holds them together).
//
// The RenderSystem draws through it when given one (RenderSystem::UseGpu); the window makes one
// when it has a GPU device. Any device works, SDL's own software renderer too (the tests use it).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/render/gpu/geometry_batch.h"
#include "runtime/render/gpu/gpu_device.h"
#include "runtime/render/gpu/texture_atlas.h"
#include "runtime/render/image.h"
#include "runtime/render/raster.h"

namespace tf {

struct SpriteImage;

struct GpuStats {
  int calls = 0;     // draws (runs sent to the device) in the last frame
  int quads = 0;     // quads (sprites, particles, fills, glyphs) in the last frame
  int triangles = 0; // mesh triangles in the last frame
};

class GpuFrame {
public:
  /// `device` is not owned and must outlive this.
  explicit GpuFrame(GpuDevice& device);
  ~GpuFrame();
  GpuFrame(const GpuFrame&) = delete;
  GpuFrame& operator=(const GpuFrame&) = delete;

  /// Directs drawing into the picture texture, (re)made at width x height pixels when its size
  /// changed, or straight into the window where DrawIntoWindow gave an area of that size. False
  /// (logged once) when the device cannot draw there.
  bool Begin(int width, int height);
  /// From the next Begin on, frames of the area's size are drawn straight into the window's back
  /// buffer at `area` (output pixels): no picture texture, and no pass that copies it to the
  /// window. The picture can then be read back (ReadPixels) only until the window presents it.
  void DrawIntoWindow(int x, int y, int width, int height);
  /// From the next Begin on, frames go into the picture texture again (kept after presenting).
  void DrawIntoPicture() { intoWindow_ = false; }
  /// True when the last Begin directed drawing into the window.
  bool drawingIntoWindow() const { return drawingIntoWindow_; }
  /// Fills the picture with an opaque colour; starts a new frame's counts.
  void Clear(Color background);
  /// Sends what is queued. The renderer keeps drawing into the picture (the UI after the world
  /// goes into the same pass) until the window shows it.
  void End();

  /// `view` placed by `toFrame` (view pixels, v down, to frame pixels), its colours multiplied by
  /// `tint`. `owner` and `copy` name the picture for the atlas, whatever memory its pixels are in
  /// (a sprite's copy cache id and which copy: ScaledView::copy). `view.pixels` may be null where
  /// HasTexture said yes: the texture is drawn without them.
  /// `sampling` Linear: the picture is magnified by the GPU (a texture of its own, sampled
  /// bilinearly), which draws what nearest sampling of a copy resampled bilinearly to the drawn size
  /// draws, without that copy.
  void DrawImage(const PixelView& view, uint64_t owner, uint32_t copy, const Affine2& toFrame, Color tint, BlendMode mode,
                 GpuSampling sampling = GpuSampling::Nearest);
  /// True when the picture `owner`, `copy` is held in a texture of its own (a large one, uploaded,
  /// not freed since for being unused): it draws without its pixels, which its owner may let go
  /// (the upload copied them). Counts as a use of it.
  bool HasOwnTexture(uint64_t owner, uint32_t copy);
  /// True when the picture `owner`, `copy` is uploaded (in the atlas or a texture of its own), so
  /// that DrawImage draws it without its pixels this frame. Counts as a use of it.
  bool HasTexture(uint64_t owner, uint32_t copy) { return atlas_.Find({owner, nullptr, copy}) != nullptr; }
  /// Triangles of `vertices` (frame pixels) by `indices` (three per triangle); `texture` may be null
  /// (colours only). Texture coordinates repeat, as in the software path.
  void DrawTriangles(const MeshVertex* vertices, const int* indices, size_t indexCount, const SpriteImage* texture,
                     BlendMode mode);
  /// The rectangle [x0, x1) x [y0, y1) with its edges rounded to whole pixels.
  void FillRect(float x0, float y0, float x1, float y1, Color color, BlendMode mode);
  /// An alpha mask (coverage 0..255, width x height) with its top-left corner at (x, y), in `color`.
  /// `owner` with the mask's address names it in the atlas.
  void DrawMask(const uint8_t* mask, int width, int height, int x, int y, Color color, uint64_t owner);

  /// The finished picture read back (premultiplied ARGB like the software frame): for screenshots.
  bool ReadPixels(Image& into);
  /// Waits until the GPU has drawn everything sent (benchmarks).
  void Finish() { device_.Finish(); }
  /// True when the last frame went into the picture texture (which then outlasts presenting).
  bool hasPicture() const { return !drawingIntoWindow_ && device_.hasPicture(); }
  GpuDevice& device() const { return device_; }
  int width() const { return width_; }
  int height() const { return height_; }
  const GpuStats& stats() const { return stats_; }
  const AtlasStats& atlasStats() const { return atlas_.stats(); }
  /// True when textures and vertex colours are premultiplied and over and additive share one blend
  /// (every device but SDL's software renderer): a frame then batches by texture alone.
  bool premultiplied() const { return premultiplied_; }

private:
  /// A tint or vertex colour as the vertices carry it: premultiplied, with alpha 0 for additive
  /// drawing, where the renderer blends premultiplied colour; straight otherwise.
  struct Bytes4 {
    uint8_t r, g, b, a;
  };
  Bytes4 VertexColor(Color tint, BlendMode mode) const;
  GpuBlend Blend(BlendMode mode) const;
  /// The atlas region of `key`, uploaded from premultiplied pixels when missing, as the textures
  /// hold colour (or straight whatever they hold, with `straight`).
  TextureRegion Region(const TextureKey& key, const uint32_t* premultiplied, int width, int height, int stride,
                       bool straight = false, GpuSampling sampling = GpuSampling::Nearest);
  /// A mesh texture tiled `tiles` x `tiles` times, straight colour.
  TextureRegion TiledRegion(const SpriteImage& texture, int tiles);
  /// Corners p[0..3] (frame pixels) showing the region's corners (u0,v0) (u1,v0) (u1,v1) (u0,v1).
  void Quad(const TextureRegion& r, const Vec2 p[4], Bytes4 color, GpuBlend blend);
  /// The whole region as an upright square of `side` pixels centred at `centre` (GpuShape::Squares).
  void Square(const TextureRegion& r, Vec2 centre, float side, Bytes4 color, GpuBlend blend);

  GpuDevice& device_;
  bool premultiplied_;  // before atlas_: set when the atlas is made
  float largestSquare_;  // the device's largest GpuShape::Squares side, pixels (0: quads only)
  TextureAtlas atlas_;
  GeometryBatch batch_;
  int width_ = 0, height_ = 0;  // the frame being drawn
  bool intoWindow_ = false;         // DrawIntoWindow asked for
  int windowArea_[4] = {0, 0, 0, 0};  // x, y, width, height in output pixels
  bool drawingIntoWindow_ = false;
  bool reportedNoTarget_ = false;
  GpuStats stats_;
};

} // namespace tf
