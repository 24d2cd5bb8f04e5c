#pragma once
// What the GPU draw path draws through: textures, a target (the window's back buffer at an area,
// or a picture texture), runs of vertices from one texture in one blend, read-back, presenting.
// Two implementations: GlDevice (gl_device.h, a GL context of our own: the window's, on the desktop
// and in the browser) and SdlDevice (sdl_device.h, any SDL_Renderer: the fallback where no GL
// context can be made, SDL's software renderer in the tests). GpuFrame (gpu_frame.h) decides what to
// draw; a device only carries it out, and reports failures through SDL_SetError / SDL_GetError.
#include <cstdint>
#include <string>

namespace tf {

struct Image;

/// A texture made by a GpuDevice: its id there, 0 for none. Owned by the device's caller, who
/// destroys it through the device.
using GpuTexture = uint32_t;

/// How a run of vertices blends with what is below. Textures and vertex colours are premultiplied
/// for Premultiplied (src + dst * (1 - src alpha); additive is that with vertex alpha 0), straight
/// for the Straight ones (src * alpha + dst * (1 - alpha); src * alpha + dst, alpha kept).
enum class GpuBlend : uint8_t { Copy, Premultiplied, StraightOver, StraightAdd };

/// Quads: four vertices each, corners in order around the quad (two triangles 0-1-2 and 0-2-3).
/// Triangles: three vertices each.
/// Squares: upright squares, two vertices each: the centre (x, y), the top-left texture corner
/// (u, v) and the colour, then the side in pixels (x) and the bottom-right texture corner (u, v).
/// Only where the device has them (GpuDevice::largestSquare).
enum class GpuShape : uint8_t { Quads, Triangles, Squares };

/// How a texture is sampled. Nearest for pictures made at the size they are drawn (sprite copies,
/// glyphs, the atlas); Linear for a large picture drawn larger than it is, which the GPU magnifies
/// itself (bilinear, as the software path's resampling grows a copy) instead of holding a copy at
/// the drawn size.
enum class GpuSampling : uint8_t { Nearest, Linear };

/// One vertex: target pixels (x right, y down from the area's top-left), texture coordinates
/// (0..1, v down the picture's rows), colour as bytes (multiplies the texel).
struct GpuVertex {
  float x, y, u, v;
  uint8_t r, g, b, a;
};

/// A rectangle of the window in output pixels, y down.
struct GpuArea {
  int x = 0, y = 0, width = 0, height = 0;
};

class GpuDevice {
public:
  virtual ~GpuDevice() = default;

  /// Says what draws (for the log): "opengl es 3.2 (llvmpipe ...)", "SDL opengl", ...
  virtual std::string name() const = 0;
  /// The largest texture side, pixels.
  virtual int maxTextureSide() const = 0;
  /// True when GpuBlend::Premultiplied is available; else only Copy and the straight blends.
  virtual bool blendsPremultiplied() const = 0;
  /// The largest side of a GpuShape::Squares square, pixels; 0 where the device has none.
  virtual float largestSquare() const { return 0; }

  /// A width x height texture of 32-bit ARGB texels (the picture format: 0xAARRGGBB words), sampled
  /// as `sampling` says and clamped at its edges, its content undefined until updated; 0 (with
  /// SDL_GetError set) when it cannot be made.
  virtual GpuTexture CreateTexture(int width, int height, GpuSampling sampling) = 0;
  /// Writes width x height ARGB pixels (rows of `stride` pixels) into `texture` at (x, y).
  virtual bool UpdateTexture(GpuTexture texture, int x, int y, int width, int height, const uint32_t* pixels,
                             int stride) = 0;
  virtual void DestroyTexture(GpuTexture texture) = 0;

  /// Directs drawing into the window's back buffer at `area`: vertex coordinates are then relative
  /// to the area's top-left. False (SDL_GetError set) when the device cannot.
  virtual bool TargetWindow(const GpuArea& area) = 0;
  /// Directs drawing into the picture texture, made or remade at width x height when its size
  /// changed; kept after presenting. False (SDL_GetError set) when it cannot be made or drawn into.
  virtual bool TargetPicture(int width, int height) = 0;
  /// True when the last target set was the picture texture and it exists.
  virtual bool hasPicture() const = 0;
  /// Fills the target area with the opaque colour `argb`; drawing into the window, everything of
  /// the back buffer outside the area is cleared black.
  virtual void Clear(uint32_t argb) = 0;
  /// `count` vertices of `shape` from `texture` (never 0) blended by `blend`, in order.
  virtual void Draw(GpuTexture texture, GpuBlend blend, GpuShape shape, const GpuVertex* vertices, int count) = 0;
  /// The target area read back (width x height, premultiplied ARGB, rows top down).
  virtual bool ReadPixels(int width, int height, Image& into) = 0;
  /// Waits until everything sent has been drawn (benchmarks).
  virtual void Finish() = 0;

  /// Shows the back buffer (after drawing into the window).
  virtual void Present() = 0;
  /// Clears the window black, copies the picture texture to `area` (scaled linearly), presents.
  virtual void PresentPicture(const GpuArea& area) = 0;
  /// Clears the window black, copies `frame` (drawn in software) to `area`, presents.
  virtual void PresentImage(const Image& frame, const GpuArea& area) = 0;
  /// The window's whole back buffer in output pixels (tests: the bars around the area).
  virtual bool ReadWindow(Image& into) = 0;
  /// Output size of the window in pixels.
  virtual void OutputSize(int& width, int& height) const = 0;
};

} // namespace tf
