#include "runtime/render/raster_queue.h"

#include <algorithm>

#include "runtime/core/parallel_for.h"

namespace tf {
namespace {
int g_bands = 0;  // 0: ParallelWorkers()
} // namespace

void SetRasterBands(int bands) { g_bands = std::max(bands, 0); }
int RasterBands() { return g_bands > 0 ? g_bands : ParallelWorkers(); }

void RasterQueue::Begin(::tf::Image& frame, std::optional<uint32_t> clear) {
  frame_ = &frame;
  clear_ = clear;
  clearPending_ = clear.has_value();
  ops_.clear();
}

void RasterQueue::Image(const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode) {
  Op op{};
  op.kind = Kind::Image;
  op.mode = mode;
  op.view = src;
  op.toFrame = toFrame;
  op.tint = tint;
  ops_.push_back(op);
}

void RasterQueue::Triangle(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture,
                           BlendMode mode) {
  Op op{};
  op.kind = Kind::Triangle;
  op.mode = mode;
  op.view = texture;
  op.v[0] = v0, op.v[1] = v1, op.v[2] = v2;
  ops_.push_back(op);
}

void RasterQueue::Fill(float x0, float y0, float x1, float y1, uint32_t premultiplied, BlendMode mode) {
  Op op{};
  op.kind = Kind::Fill;
  op.mode = mode;
  op.x0 = x0, op.y0 = y0, op.x1 = x1, op.y1 = y1;
  op.pixel = premultiplied;
  ops_.push_back(op);
}

void RasterQueue::Mask(const uint8_t* mask, int width, int height, int x, int y, Color color) {
  Op op{};
  op.kind = Kind::Mask;
  op.mask = mask;
  op.view.width = width;
  op.view.height = height;
  op.x = x, op.y = y;
  op.color = color;
  ops_.push_back(op);
}

void RasterQueue::RunBand(int band, int bands) {
  ::tf::Image& frame = *frame_;
  const int rowsPerBand = (frame.height + bands - 1) / bands;
  const RowRange rows{band * rowsPerBand, std::min(frame.height, (band + 1) * rowsPerBand)};
  if (rows.bottom <= rows.top) return;
  DeferredClear* clear = nullptr;
  if (clearPending_) {
    if (RasterShortcuts()) {
      clear = &clears_[size_t(band)];
      clear->Begin(frame, *clear_, rows.top, rows.bottom);
    } else {
      ::tf::Clear(frame, *clear_, rows);
    }
  }
  for (const Op& op : ops_) {
    switch (op.kind) {
      case Kind::Image: DrawImage(frame, op.view, op.toFrame, op.tint, op.mode, clear, rows); break;
      case Kind::Triangle:
        if (clear) clear->Finish(frame);
        DrawTriangle(frame, op.v[0], op.v[1], op.v[2], op.view, op.mode, rows);
        break;
      case Kind::Fill:
        if (clear) clear->Finish(frame);
        FillRect(frame, op.x0, op.y0, op.x1, op.y1, op.pixel, op.mode, rows);
        break;
      case Kind::Mask:
        if (clear) clear->Finish(frame);
        DrawMask(frame, op.mask, op.view.width, op.view.height, op.x, op.y, op.color, rows);
        break;
    }
  }
  if (clear) clear->Finish(frame);
}

void RasterQueue::Run() {
  if (!frame_) return;
  if (ops_.empty() && !clearPending_) return;
  // A band per few hundred draws at most: waking the helpers costs about as much as that
  // many small sprites, so a quiet frame stays on the calling thread or on few bands.
  constexpr size_t kDrawsPerBand = 400;
  const int useful = g_bands > 0 ? g_bands : int(ops_.size() / kDrawsPerBand) + 1;
  const int bands = std::clamp(std::min(RasterBands(), useful), 1, std::max(frame_->height, 1));
  if (clears_.size() < size_t(bands)) clears_.resize(size_t(bands));
  if (bands == 1) RunBand(0, 1);
  else ParallelFor(bands, [this, bands](int band) { RunBand(band, bands); });
  clearPending_ = false;
  ops_.clear();
}

} // namespace tf
