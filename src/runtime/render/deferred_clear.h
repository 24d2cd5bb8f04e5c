#pragma once
// The frame's clear, put off while opaque copies are drawn: a level's ground covers the whole
// picture, so clearing it first only writes every pixel twice. While the clear is pending, draws
// that overwrite pixels regardless of what is below (opaque, untinted, normal blend) note the
// spans they wrote; the first draw that blends with what is below, or the end of the world pass,
// fills the pixels no copy wrote with the clear colour. The picture is the same as with the clear
// done first, pixel for pixel.
#include <cstddef>  // image.h uses size_t
#include <cstdint>
#include <vector>

#include "runtime/render/image.h"

namespace tf {

class DeferredClear {
public:
  /// Starts a frame: rows [top, bottom) of `frame` are to be cleared to `pixel` (opaque) before
  /// anything blends with them (a frame drawn in bands has one clear per band).
  void Begin(const Image& frame, uint32_t pixel, int top = 0, int bottom = 1 << 30);
  bool pending() const { return pending_; }
  /// Pixels [x0, x1) of row y were overwritten without reading them (rows outside are ignored).
  void Covered(int y, int x0, int x1);
  /// Fills every pixel of its rows not covered since Begin with the clear colour; nothing pending
  /// afterwards.
  void Finish(Image& frame);

private:
  bool pending_ = false;
  uint32_t pixel_ = 0;
  int width_ = 0, height_ = 0, words_ = 0;  // words_: 32-pixel mask words per row
  int top_ = 0, bottom_ = 0;                // the rows to clear
  std::vector<uint32_t> covered_;           // one bit per pixel, row after row from top_
};

} // namespace tf
