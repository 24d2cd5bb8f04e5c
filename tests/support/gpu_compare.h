#pragma once
// The GPU draw path on SDL's software renderer, drawing into memory (no window, no video driver),
// and a measure of how far its picture is from the software rasterizer's: what the tests use to
// hold the two paths together.
//
//   SoftwareGpu gpu(540, 1080);
//   auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
//   PictureDifference d = Compare(software, accelerated);
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <utility>

#include "runtime/core/engine.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/image.h"
#include "runtime/render/render_system.h"

namespace tf::test {

class SoftwareGpu {
public:
  SoftwareGpu(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    if (renderer_) frame_ = std::make_unique<GpuFrame>(renderer_);
  }
  ~SoftwareGpu() {
    frame_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
  }
  SoftwareGpu(const SoftwareGpu&) = delete;
  SoftwareGpu& operator=(const SoftwareGpu&) = delete;

  GpuFrame* frame() const { return frame_.get(); }

  /// The engine's coming frame drawn in software and then the same state drawn on the GPU: two
  /// frames of no time (nothing moves, the UI records the same commands).
  std::pair<Image, Image> DrawBothWays(Engine& engine, RenderSystem& renderer) {
    renderer.UseGpu(nullptr);
    engine.Frame(0);
    Image software = renderer.frame();
    renderer.UseGpu(frame_.get());
    engine.Frame(0);
    Image gpu = renderer.Picture();
    renderer.UseGpu(nullptr);
    return {std::move(software), std::move(gpu)};
  }

private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<GpuFrame> frame_;
};

struct PictureDifference {
  double mean = 0;       // mean absolute difference per colour channel, 0..255
  double farShare = 0;   // share of pixels where some channel differs by more than `far`
  int largest = 0;       // the largest difference of one channel
  bool sameSize = false;
};

inline PictureDifference Compare(const Image& a, const Image& b, int far = 40) {
  PictureDifference d;
  d.sameSize = a.width == b.width && a.height == b.height && !a.pixels.empty();
  if (!d.sameSize) return d;
  double sum = 0;
  size_t farPixels = 0;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    int worst = 0;
    for (int shift = 0; shift <= 16; shift += 8) {
      int diff = std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255));
      sum += diff;
      worst = std::max(worst, diff);
    }
    d.largest = std::max(d.largest, worst);
    if (worst > far) ++farPixels;
  }
  d.mean = sum / double(a.pixels.size() * 3);
  d.farShare = double(farPixels) / double(a.pixels.size());
  return d;
}

/// Where two pictures differ: each channel's difference times 4 on black (to look at).
inline Image DifferencePicture(const Image& a, const Image& b) {
  Image d(a.width, a.height, 0xFF000000u);
  if (a.width != b.width || a.height != b.height) return d;
  for (size_t i = 0; i < a.pixels.size(); ++i) {
    uint32_t p = 0xFF000000u;
    for (int shift = 0; shift <= 16; shift += 8) {
      int diff = std::abs(int((a.pixels[i] >> shift) & 255) - int((b.pixels[i] >> shift) & 255));
      p |= uint32_t(std::min(255, diff * 4)) << shift;
    }
    d.pixels[i] = p;
  }
  return d;
}

} // namespace tf::test
