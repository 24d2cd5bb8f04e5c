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
/// Default (0): up to ParallelWorkers(), one band per 400 draws of the pass. The pixel tests
/// compare 1 with several.
void SetRasterBands(int bands);
int RasterBands();

class RasterQueue {
public:
  /// Starts a pass over `frame`: with `clear`, the frame is to be cleared to that pixel first
  /// (put off under opaque copies while the shortcuts are on, else done by each band first).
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
  struct Op {
    Kind kind;
    BlendMode mode;
    PixelView view;           // Image, Triangle: the source pixels; Mask: width/height
    Affine2 toFrame;          // Image
    Tint tint;                // Image
    Color color;              // Mask
    MeshVertex v[3];          // Triangle
    float x0, y0, x1, y1;     // Fill
    uint32_t pixel;           // Fill
    const uint8_t* mask;      // Mask
    int x, y;                 // Mask
  };
  void RunBand(int band, int bands);

  ::tf::Image* frame_ = nullptr;
  std::optional<uint32_t> clear_;
  bool clearPending_ = false;  // the clear is still owed to rows not drawn yet
  std::vector<Op> ops_;
  std::vector<DeferredClear> clears_;  // one per band, kept from frame to frame
};

} // namespace tf
