/*
 * Holds back a frame's clear and tracks overwritten pixels in a bit mask. Begin sizes an empty
 * mask for its rows, Covered sets the bits of written spans, and Finish fills only the pixels
 * whose bits are still 0.
 */
#include "runtime/render/deferred_clear.h"

#include <algorithm>

namespace tf {

void DeferredClear::Begin(const Image& frame, uint32_t pixel, int top, int bottom) {
  pending_ = true;
  pixel_ = pixel;
  width_ = frame.width;
  height_ = frame.height;
  top_ = std::clamp(top, 0, height_);
  bottom_ = std::clamp(bottom, top_, height_);
  words_ = (width_ + 31) / 32;
  covered_.assign(size_t(words_) * size_t(bottom_ - top_), 0u);
}

void DeferredClear::Covered(int y, int x0, int x1) {
  if (!pending_ || y < top_ || y >= bottom_) return;
  x0 = std::max(x0, 0);
  x1 = std::min(x1, width_);
  if (x1 <= x0) return;
  uint32_t* row = covered_.data() + size_t(y - top_) * size_t(words_);
  int first = x0 >> 5, last = (x1 - 1) >> 5;
  // Masks for the span's two end words. When both ends fall in one word the masks are combined: x0
  // = 5, x1 = 9 sets bits 5 to 8.
  uint32_t head = ~0u << (x0 & 31), tail = ~0u >> (31 - ((x1 - 1) & 31));
  if (first == last) {
    row[first] |= head & tail;
    return;
  }
  row[first] |= head;
  for (int w = first + 1; w < last; ++w) row[w] = ~0u;
  row[last] |= tail;
}

void DeferredClear::Finish(Image& frame) {
  if (!pending_) return;
  pending_ = false;
  // The mask's layout fits only the size given to Begin.
  if (frame.width != width_ || frame.height != height_) {
    std::fill(frame.pixels.begin(), frame.pixels.end(), pixel_);
    return;
  }
  for (int y = top_; y < bottom_; ++y) {
    const uint32_t* mask = covered_.data() + size_t(y - top_) * size_t(words_);
    uint32_t* out = frame.Row(y);
    for (int w = 0; w < words_; ++w) {
      uint32_t bits = mask[w];
      if (bits == ~0u) continue;
      // The last word may reach past the row: width 40 leaves 8 pixels in word 1.
      int x0 = w * 32, n = std::min(32, width_ - x0);
      if (bits == 0) {
        std::fill(out + x0, out + x0 + n, pixel_);
        continue;
      }
      for (int i = 0; i < n; ++i)
        if (!(bits >> i & 1u)) out[x0 + i] = pixel_;
    }
  }
}

} // namespace tf
