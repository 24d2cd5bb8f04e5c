#pragma once
// The draws of one pass of a frame (the world, then the UI), noted in order and then rasterized in
// horizontal bands side by side (runtime/core/parallel_for.h): every band runs every draw limited
// to its rows (RowRange), and each band has its own put-off clear (deferred_clear.h). Rows never
// depend on each other, so the picture is the one the draws give in order on one thread, pixel for
// pixel, however many bands there are.
//
// The pixels a noted draw reads (sprite copies, glyph masks, textures) must stay as they are until
// Run returns: the renderer notes only pictures that live longer than the frame.
#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/render/deferred_clear.h"
#include "runtime/render/raster.h"

namespace tf {

/// Bands a frame is split into (1 draws it on the calling thread, as builds without threads do).
/// Default (0): threads by the pass's work (its draws and the pixels they cover, roughly), up to
/// ParallelWorkers(), and four bands per thread, which the threads take in turn, so that a band
/// crowded with large effects does not hold the frame up. The pixel tests compare 1 with several.
void SetRasterBands(int bands);
int RasterBands();

class RasterQueue {
public:
  /// Starts a pass over `frame`: with `clear`, the frame is to be cleared to that pixel first
  /// (put off under opaque copies while the shortcuts are on, else done by each band first).
  /// Draws are noted between Begin and Run only.
  void Begin(Image& frame, std::optional<uint32_t> clear);
  void Image(const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode);
  void Triangle(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture, BlendMode mode);
  void Fill(float x0, float y0, float x1, float y1, uint32_t premultiplied, BlendMode mode);
  void Mask(const uint8_t* mask, int width, int height, int x, int y, Color color);
  /// Rasterizes what was noted (the clear finished at the end) and empties the list; the frame is
  /// complete when it returns. Further draws may follow, then Run again.
  void Run();
  bool empty() const { return ops_.empty(); }

private:
  enum class Kind : uint8_t { Image, Triangle, Fill, Mask };
  struct ImageDraw {
    PixelView view;  // the source pixels
    Affine2 toFrame;
    Tint tint;
  };
  struct TriangleDraw {
    MeshVertex v[3];
    PixelView texture;
  };
  struct FillDraw {
    float x0, y0, x1, y1;
    uint32_t pixel;
  };
  struct MaskDraw {
    const uint8_t* mask;
    int width, height, x, y;
    Color color;
  };
  // One draw, small enough that the bands walk the list cheaply; a triangle's vertices are kept
  // beside it (triangles_), as they would double the size of every draw.
  struct Op {
    Kind kind;
    BlendMode mode;
    union {
      ImageDraw image;
      FillDraw fill;
      MaskDraw mask;
      uint32_t triangle;  // index into triangles_
    };
  };
  // The frame rows [top, bottom) a draw may touch, one per op: the list every band walks to skip
  // the draws outside its rows.
  struct Rows {
    int top, bottom;
  };
  void Note(const Op& op, float left, float top, float right, float bottom, bool copy);
  void RunBand(int band, int bands);

  ::tf::Image* frame_ = nullptr;
  std::optional<uint32_t> clear_;
  bool clearPending_ = false;  // the clear is still owed to rows not drawn yet
  std::vector<Op> ops_;
  std::vector<Rows> rows_;  // parallel to ops_
  std::vector<TriangleDraw> triangles_;
  double work_ = 0;  // the noted draws' estimated cost, in blended pixels
  std::vector<DeferredClear> clears_;  // one per band, kept from frame to frame
};

} // namespace tf
