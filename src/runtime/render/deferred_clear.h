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
  /// Starts a frame: `frame` is to be cleared to `pixel` (opaque) before anything blends with it.
  void Begin(const Image& frame, uint32_t pixel);
  bool pending() const { return pending_; }
  /// Pixels [x0, x1) of row y were overwritten without reading them.
  void Covered(int y, int x0, int x1);
  /// Fills every pixel not covered since Begin with the clear colour; nothing pending afterwards.
  void Finish(Image& frame);

private:
  bool pending_ = false;
  uint32_t pixel_ = 0;
  int width_ = 0, height_ = 0, words_ = 0;  // words_: 32-pixel mask words per row
  std::vector<uint32_t> covered_;           // one bit per pixel, row after row
};

} // namespace tf
