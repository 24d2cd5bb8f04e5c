#include "runtime/render/window.h"

#include <algorithm>
#include <cstdlib>

#include <SDL.h>

#include "runtime/core/log.h"
#include "runtime/render/gpu/gl_device.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/gpu/sdl_device.h"

namespace tf {
namespace {
constexpr int kMaxPictureWidth = 720, kMaxPictureHeight = 1440;  // software: about 12 ms a frame at most
constexpr int kMaxGpuPictureWidth = 1440, kMaxGpuPictureHeight = 2880;
}

GameWindow::GameWindow() = default;
GameWindow::~GameWindow() { Close(); }

namespace {
// TREADFIRE_GPU_DEVICE=sdl in the environment: the GPU path through SDL's renderer even where a
// GL context of our own can be made (to compare the two).
bool SdlDeviceAsked() {
  const char* asked = std::getenv("TREADFIRE_GPU_DEVICE");
  return asked && std::string(asked) == "sdl";
}
} // namespace

bool GameWindow::Open(const std::string& title, int width, int height, std::string& error, DrawPath path) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (highDpi_ && path != DrawPath::Software) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  if (path != DrawPath::Software && !SdlDeviceAsked()) {
    GlDevice::PrepareWindow();
    flags |= SDL_WINDOW_OPENGL;
  }
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_ && (flags & SDL_WINDOW_OPENGL)) {
    Log::Info("No window for GL ({}); drawing through SDL's renderer", SDL_GetError());
    flags &= ~Uint32(SDL_WINDOW_OPENGL);
    window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  }
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 135, 270);
  if (!OpenDevice(path, error)) {
    Close();
    return false;
  }
  maxTextureSide_ = device_->maxTextureSide();
  bool gpu = path == DrawPath::Gpu || (path == DrawPath::Auto && !software_);
  if (gpu && !drawsIntoTextures_) {
    Log::Info("The {} renderer cannot draw into textures; drawing in software", rendererName_);
    gpu = false;
  }
  if (gpu) gpu_ = std::make_unique<GpuFrame>(*device_);
  Log::Info("Window {}x{} with the {} renderer{}, drawing {}{}", width, height, rendererName_, software_ ? " (software)" : "",
            gpu ? "on the GPU" : "in software", vsync_ ? "" : ", paced by the clock (no vsync)");
  RefreshViewport();
  return true;
}

bool GameWindow::OpenDevice(DrawPath path, std::string& error) {
  if (SDL_GetWindowFlags(window_) & SDL_WINDOW_OPENGL) {
    // Vsync unless the hint says otherwise (the benchmarks run unpaced), as for SDL's renderer.
    if (std::unique_ptr<GlDevice> gl = GlDevice::Create(window_, SDL_GetHintBoolean(SDL_HINT_RENDER_VSYNC, SDL_TRUE))) {
      vsync_ = gl->vsync();
      rendererName_ = gl->name();
      device_ = std::move(gl);
      return true;
    }
    Log::Info("No GL context of our own ({}); drawing through SDL's renderer", SDL_GetError());
  }
  SDL_Renderer* renderer = nullptr;
  // Drawn in software, the picture needs no GPU to be shown: SDL's software renderer copies it to
  // the window without loading a GL stack (about 64 MB with Mesa's llvmpipe).
  if (path != DrawPath::Software) renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer) {
    if (path != DrawPath::Software) Log::Info("No accelerated renderer ({}); using the software renderer", SDL_GetError());
    // The window's own framebuffer (X11's shared-memory image), not one SDL keeps as a texture
    // of a hidden accelerated renderer, which would load the GL stack after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = true;
  }
  if (!renderer) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) == 0) {
    rendererName_ = info.name ? info.name : "?";
    software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer may report vsync that it does not wait for.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software_;
  }
  drawsIntoTextures_ = SDL_RenderTargetSupported(renderer);
  device_ = std::make_unique<SdlDevice>(renderer);
  return true;
}

void GameWindow::Close() {
  gpu_.reset();
  device_.reset();
  if (window_) SDL_DestroyWindow(window_);
  window_ = nullptr;
}

Viewport GameWindow::RefreshViewport() {
  if (!window_) return viewport_;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (device_) device_->OutputSize(ow, oh);
  if (ow <= 0 || oh <= 0) ow = ww, oh = wh;
  viewport_ = Viewport::Letterbox({float(ww), float(wh)});
  outputViewport_ = Viewport::Letterbox({float(ow), float(oh)});
  AimGpu();
  return viewport_;
}

void GameWindow::KeepPicture(bool keep) {
  keepPicture_ = keep;
  AimGpu();
}

void GameWindow::AimGpu() {
  if (!gpu_) return;
  if (keepPicture_) gpu_->DrawIntoPicture();
  else
    gpu_->DrawIntoWindow(int(outputViewport_.origin.x), int(outputViewport_.origin.y), int(outputViewport_.size.x),
                         int(outputViewport_.size.y));
}

void GameWindow::PictureSize(int& width, int& height) const {
  width = int(outputViewport_.size.x);
  height = int(outputViewport_.size.y);
  int maxWidth = gpu_ ? kMaxGpuPictureWidth : kMaxPictureWidth, maxHeight = gpu_ ? kMaxGpuPictureHeight : kMaxPictureHeight;
  // The GPU's picture is one texture: no larger than the renderer's largest (1:2 kept).
  if (gpu_ && maxTextureSide_ > 0 && maxHeight > maxTextureSide_) {
    maxHeight = maxTextureSide_;
    maxWidth = maxTextureSide_ / 2;
  }
  // Both sides are replaced together to keep the 1:2 shape. In software a 900 x 1800 letterbox
  // gives a 720 x 1440 picture, which Present stretches back to 900 x 1800.
  if (width > maxWidth || height > maxHeight) {
    width = maxWidth;
    height = maxHeight;
  }
}

GpuArea GameWindow::PictureArea() const {
  return {int(outputViewport_.origin.x), int(outputViewport_.origin.y), int(outputViewport_.size.x), int(outputViewport_.size.y)};
}

void GameWindow::Present(const Image& frame) {
  if (device_) device_->PresentImage(frame, PictureArea());
}

GpuFrame* GameWindow::RemakeGpu() {
  if (!gpu_) return nullptr;
  gpu_.reset();
  gpu_ = std::make_unique<GpuFrame>(*device_);
  AimGpu();
  Log::Info("The renderer lost its textures; they are made again");
  return gpu_.get();
}

void GameWindow::PresentGpuPicture() {
  if (!device_) return;
  if (gpu_ && gpu_->drawingIntoWindow()) device_->Present();  // the frame is in the back buffer already
  else device_->PresentPicture(PictureArea());
}

void GameWindow::ToggleFullscreen() {
  if (!window_) return;
  // Flipped first because the new value chooses both the mode and the log text; it is flipped back
  // if SDL refuses.
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("Cannot switch to {}: {}", fullscreen_ ? "full screen" : "a window", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  // Switching changes the window's size, so both letterboxes are computed again.
  RefreshViewport();
}

} // namespace tf
