#pragma once
// The GPU draw path on SDL's software renderer, drawing into memory (no window, no video driver),
// or on a hidden window's GL, and a measure of how far its picture is from the software rasterizer's: what the tests use to
// hold the two paths together.
//
//   SoftwareGpu gpu(540, 1080);
//   auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
//   PictureDifference d = Compare(software, accelerated);
#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>

#include "runtime/core/engine.h"
#include "runtime/render/gpu/gl_device.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/gpu/sdl_device.h"
#include "runtime/render/image.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_system.h"

namespace tf::test {

/// The GPU draw path on one device made for a test, and how to draw an engine's frame both ways.
class TestGpu {
public:
  TestGpu() = default;
  virtual ~TestGpu() { Release(); }
  TestGpu(const TestGpu&) = delete;
  TestGpu& operator=(const TestGpu&) = delete;

  /// Null when the device could not be made (SDL_GetError() says why).
  GpuFrame* frame() const { return frame_.get(); }
  GpuDevice* device() const { return device_.get(); }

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

  /// A new GpuFrame on the same device, as the window makes one after the renderer reports a
  /// lost device: every texture is gone, and pictures are uploaded again as they are next drawn.
  void RemakeFrame() {
    frame_.reset();
    if (device_) frame_ = std::make_unique<GpuFrame>(*device_);
  }

protected:
  void Use(std::unique_ptr<GpuDevice> device) {
    device_ = std::move(device);
    if (device_) frame_ = std::make_unique<GpuFrame>(*device_);
  }
  /// The GPU frame and the device go; subclasses call this before freeing what the device draws on.
  void Release() {
    frame_.reset();
    device_.reset();
  }

private:
  std::unique_ptr<GpuDevice> device_;
  std::unique_ptr<GpuFrame> frame_;
};

/// SDL's software renderer drawing into a surface in memory: needs no video driver, so it is
/// always there. Its triangle setup is coarser than a GPU's (texture steps in fixed point), so
/// textures land a texel off along some texel edges.
class SoftwareGpu final : public TestGpu {
public:
  SoftwareGpu(int width, int height) {
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface_) return;
    if (SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface_)) Use(std::make_unique<SdlDevice>(renderer));
  }
  ~SoftwareGpu() override {
    Release();
    if (surface_) SDL_FreeSurface(surface_);
  }

private:
  SDL_Surface* surface_ = nullptr;
};

/// A hidden window of SDL's "offscreen" video driver (GL through EGL, e.g. Mesa's llvmpipe), where
/// the machine has one: a real GPU pipeline's rasterization rules. `OffscreenGpu` draws through
/// the game's own GL device, `OffscreenSdlGpu` through SDL's accelerated renderer (the fallback).
class OffscreenWindowGpu : public TestGpu {
protected:
  OffscreenWindowGpu(int width, int height, bool ownGl) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return;
    video_ = true;
    if (ownGl) GlDevice::PrepareWindow();
    window_ = SDL_CreateWindow("gpu test", 0, 0, width, height, SDL_WINDOW_HIDDEN | (ownGl ? SDL_WINDOW_OPENGL : 0));
    if (!window_) return;
    if (ownGl) {
      Use(GlDevice::Create(window_, false));
      return;
    }
    SDL_Renderer* renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED);
    SDL_RendererInfo info{};
    if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) == 0)
      Use(std::make_unique<SdlDevice>(renderer));
    else if (renderer) SDL_DestroyRenderer(renderer);
  }
  ~OffscreenWindowGpu() override {
    Release();
    if (window_) SDL_DestroyWindow(window_);
    if (video_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }

private:
  SDL_Window* window_ = nullptr;
  bool video_ = false;
};

class OffscreenGpu final : public OffscreenWindowGpu {
public:
  OffscreenGpu(int width, int height) : OffscreenWindowGpu(width, height, true) {}
};

class OffscreenSdlGpu final : public OffscreenWindowGpu {
public:
  OffscreenSdlGpu(int width, int height) : OffscreenWindowGpu(width, height, false) {}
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

/// With TREADFIRE_GPU_PICTURES=DIR set, writes DIR/NAME-reference.png (software), DIR/NAME.png (GPU)
/// and DIR/NAME-difference.png, to look at what a comparison saw.
inline void KeepPictures(std::string name, const Image& reference, const Image& gpu) {
  const char* out = std::getenv("TREADFIRE_GPU_PICTURES");
  if (!out) return;
  for (char& c : name)
    if (c == ' ' || c == '/' || c == ',' || c == ':') c = '-';
  std::filesystem::path folder(out);
  WritePng(reference, folder / (name + "-reference.png"));
  WritePng(gpu, folder / (name + ".png"));
  WritePng(DifferencePicture(reference, gpu), folder / (name + "-difference.png"));
}

} // namespace tf::test
