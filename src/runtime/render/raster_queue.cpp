#include "runtime/render/raster_queue.h"

#include <algorithm>
#include <cmath>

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
  rows_.clear();
  triangles_.clear();
  work_ = 0;
}

void RasterQueue::Note(const Op& op, float left, float top, float right, float bottom, bool copy) {
  ops_.push_back(op);
  // Whole rows around the span, a row more each way: skipping must never drop a row the draw
  // would have touched. A span that is not a number (a broken transform) counts as every row.
  top = top > -1e9f ? std::min(top, 1e9f) : -1e9f;
  bottom = bottom < 1e9f ? std::max(bottom, -1e9f) : 1e9f;
  rows_.push_back({int(std::floor(top)) - 1, int(std::ceil(bottom)) + 1});
  // The cost guess that sizes the split, in blended pixels (about a nanosecond each here): each
  // draw's fixed share, about what 60 of them cost, plus the pixels of its box on the frame; a
  // straight copy costs a quarter of a blend. (Counting each draw's rows as well, which is closer
  // to its real cost, sends more threads at a frame; on a busy machine that came out slower.)
  const float w = std::clamp(right, 0.0f, float(frame_->width)) - std::clamp(left, 0.0f, float(frame_->width));
  const float h = std::clamp(bottom, 0.0f, float(frame_->height)) - std::clamp(top, 0.0f, float(frame_->height));
  work_ += 60.0 + (w > 0 && h > 0 ? double(w) * double(h) * (copy ? 0.25 : 1.0) : 0.0);
}

void RasterQueue::Image(const PixelView& src, const Affine2& toFrame, Tint tint, BlendMode mode) {
  Op op{Kind::Image, mode, {}};
  op.image = {src, toFrame, tint};
  const float w = float(src.width), h = float(src.height);
  const Vec2 corners[4] = {toFrame.Apply({0, 0}), toFrame.Apply({w, 0}), toFrame.Apply({0, h}), toFrame.Apply({w, h})};
  float left = corners[0].x, top = corners[0].y, right = left, bottom = top;
  for (const Vec2& c : corners)
    left = std::min(left, c.x), right = std::max(right, c.x), top = std::min(top, c.y), bottom = std::max(bottom, c.y);
  Note(op, left, top, right, bottom, mode == BlendMode::Normal && tint.IsWhite() && src.opaque);
}

void RasterQueue::Triangle(const MeshVertex& v0, const MeshVertex& v1, const MeshVertex& v2, const PixelView& texture,
                           BlendMode mode) {
  Op op{Kind::Triangle, mode, {}};
  op.triangle = uint32_t(triangles_.size());
  triangles_.push_back({{v0, v1, v2}, texture});
  Note(op, std::min({v0.position.x, v1.position.x, v2.position.x}), std::min({v0.position.y, v1.position.y, v2.position.y}),
       std::max({v0.position.x, v1.position.x, v2.position.x}), std::max({v0.position.y, v1.position.y, v2.position.y}), false);
}

void RasterQueue::Fill(float x0, float y0, float x1, float y1, uint32_t premultiplied, BlendMode mode) {
  Op op{Kind::Fill, mode, {}};
  op.fill = {x0, y0, x1, y1, premultiplied};
  Note(op, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1),
       mode == BlendMode::Normal && (premultiplied >> 24) == 255);
}

void RasterQueue::Mask(const uint8_t* mask, int width, int height, int x, int y, Color color) {
  Op op{Kind::Mask, BlendMode::Normal, {}};
  op.mask = {mask, width, height, x, y, color};
  Note(op, float(x), float(y), float(x) + float(width), float(y) + float(height), false);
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
  for (size_t i = 0; i < ops_.size(); ++i) {
    // A draw wholly outside the band changes none of its pixels, so its clear can wait too.
    if (rows_[i].bottom <= rows.top || rows_[i].top >= rows.bottom) continue;
    const Op& op = ops_[i];
    // Only an image draw may leave the clear pending (an opaque copy notes what it covers).
    if (op.kind != Kind::Image && clear) clear->Finish(frame);
    switch (op.kind) {
      case Kind::Image: DrawImage(frame, op.image.view, op.image.toFrame, op.image.tint, op.mode, clear, rows); break;
      case Kind::Triangle: {
        const TriangleDraw& t = triangles_[op.triangle];
        DrawTriangle(frame, t.v[0], t.v[1], t.v[2], t.texture, op.mode, rows);
        break;
      }
      case Kind::Fill: FillRect(frame, op.fill.x0, op.fill.y0, op.fill.x1, op.fill.y1, op.fill.pixel, op.mode, rows); break;
      case Kind::Mask: DrawMask(frame, op.mask.mask, op.mask.width, op.mask.height, op.mask.x, op.mask.y, op.mask.color, rows); break;
    }
  }
  if (clear) clear->Finish(frame);
}

void RasterQueue::Run() {
  if (!frame_) return;
  if (ops_.empty() && !clearPending_) return;
  // A thread per so much work at most: waking a helper costs about what blending 60,000 pixels
  // does, so a quiet frame stays on the calling thread. Busy frames are cut into more bands than
  // threads, so that the threads share out the crowded rows.
  constexpr double kWorkPerThread = 60000;
  constexpr int kBandsPerThread = 4, kMinRowsPerBand = 16;
  const int threads = std::min(RasterBands(), int(work_ / kWorkPerThread) + 1);
  const int wanted = g_bands > 0 ? g_bands : threads > 1 ? std::min(threads * kBandsPerThread, frame_->height / kMinRowsPerBand) : 1;
  const int bands = std::clamp(wanted, 1, std::max(frame_->height, 1));
  if (clears_.size() < size_t(bands)) clears_.resize(size_t(bands));
  if (bands == 1) RunBand(0, 1);
  else ParallelFor(bands, [this, bands](int band) { RunBand(band, bands); });
  clearPending_ = false;
  ops_.clear();
  rows_.clear();
  triangles_.clear();
  work_ = 0;
}

} // namespace tf
