#include "runtime/render/window.h"

#include <algorithm>

#include <SDL.h>

#include "runtime/core/log.h"
#include "runtime/render/gpu/gpu_frame.h"

namespace tf {
namespace {
constexpr int kMaxPictureWidth = 720, kMaxPictureHeight = 1440;  // software: about 12 ms a frame at most
constexpr int kMaxGpuPictureWidth = 1440, kMaxGpuPictureHeight = 2880;
}

GameWindow::GameWindow() = default;
GameWindow::~GameWindow() { Close(); }

bool GameWindow::Open(const std::string& title, int width, int height, std::string& error, DrawPath path) {
  if (!SDL_WasInit(SDL_INIT_VIDEO) && SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = std::string("cannot start SDL video: ") + SDL_GetError();
    return false;
  }
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_SHOWN;
  if (highDpi_ && path != DrawPath::Software) flags |= SDL_WINDOW_ALLOW_HIGHDPI;
  window_ = SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height, flags);
  if (!window_) {
    error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  SDL_SetWindowMinimumSize(window_, 135, 270);
  // Drawn in software, the picture needs no GPU to be shown: SDL's software renderer copies it to
  // the window without loading a GL stack (about 64 MB with Mesa's llvmpipe).
  if (path != DrawPath::Software)
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
  if (!renderer_) {
    if (path != DrawPath::Software) Log::Info("No accelerated renderer ({}); using the software renderer", SDL_GetError());
    // The window's own framebuffer (X11's shared-memory image), not one SDL keeps as a texture
    // of a hidden accelerated renderer, which would load the GL stack after all.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
    software_ = true;
  }
  if (!renderer_) {
    error = std::string("cannot create a renderer: ") + SDL_GetError();
    Close();
    return false;
  }
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name ? info.name : "?";
    maxTextureSide_ = std::min(info.max_texture_width, info.max_texture_height);
    software_ = software_ || (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    // SDL's software renderer may report vsync that it does not wait for.
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0 && !software_;
  }
  bool gpu = path == DrawPath::Gpu || (path == DrawPath::Auto && !software_);
  if (gpu && !SDL_RenderTargetSupported(renderer_)) {
    Log::Info("The {} renderer cannot draw into textures; drawing in software", rendererName_);
    gpu = false;
  }
  if (gpu) gpu_ = std::make_unique<GpuFrame>(renderer_);
  Log::Info("Window {}x{} with the {} renderer{}, drawing {}{}", width, height, rendererName_, software_ ? " (software)" : "",
            gpu ? "on the GPU" : "in software", vsync_ ? "" : ", paced by the clock (no vsync)");
  RefreshViewport();
  return true;
}

void GameWindow::Close() {
  gpu_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  texture_ = nullptr;
  renderer_ = nullptr;
  window_ = nullptr;
}

Viewport GameWindow::RefreshViewport() {
  if (!window_) return viewport_;
  int ww = 0, wh = 0, ow = 0, oh = 0;
  SDL_GetWindowSize(window_, &ww, &wh);
  if (SDL_GetRendererOutputSize(renderer_, &ow, &oh) != 0) ow = ww, oh = wh;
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
  if (width > maxWidth || height > maxHeight) {
    width = maxWidth;
    height = maxHeight;
  }
}

void GameWindow::Present(const Image& frame) {
  if (!renderer_) return;
  if (!texture_ || textureWidth_ != frame.width || textureHeight_ != frame.height) {
    if (texture_) SDL_DestroyTexture(texture_);
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, frame.width, frame.height);
    textureWidth_ = frame.width;
    textureHeight_ = frame.height;
    if (!texture_) Log::Error("Cannot create the frame texture {}x{}: {}", frame.width, frame.height, SDL_GetError());
  }
  SDL_RenderSetViewport(renderer_, nullptr);  // a GPU frame may have drawn at the letterbox
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (texture_ && frame.width > 0) {
    SDL_UpdateTexture(texture_, nullptr, frame.pixels.data(), frame.width * 4);
    SDL_Rect dst{int(outputViewport_.origin.x), int(outputViewport_.origin.y), int(outputViewport_.size.x),
                 int(outputViewport_.size.y)};
    SDL_RenderCopy(renderer_, texture_, nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

GpuFrame* GameWindow::RemakeGpu() {
  if (!gpu_) return nullptr;
  gpu_.reset();
  gpu_ = std::make_unique<GpuFrame>(renderer_);
  AimGpu();
  Log::Info("The renderer lost its textures; they are made again");
  return gpu_.get();
}

void GameWindow::PresentGpuPicture() {
  if (!renderer_) return;
  if (gpu_ && gpu_->drawingIntoWindow()) {
    SDL_RenderPresent(renderer_);  // the frame is in the back buffer already
    return;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  SDL_RenderSetViewport(renderer_, nullptr);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  SDL_RenderClear(renderer_);
  if (gpu_ && gpu_->picture()) {
    SDL_Rect dst{int(outputViewport_.origin.x), int(outputViewport_.origin.y), int(outputViewport_.size.x),
                 int(outputViewport_.size.y)};
    SDL_RenderCopy(renderer_, gpu_->picture(), nullptr, &dst);
  }
  SDL_RenderPresent(renderer_);
}

void GameWindow::ToggleFullscreen() {
  if (!window_) return;
  fullscreen_ = !fullscreen_;
  if (SDL_SetWindowFullscreen(window_, fullscreen_ ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
    Log::Error("Cannot switch to {}: {}", fullscreen_ ? "full screen" : "a window", SDL_GetError());
    fullscreen_ = !fullscreen_;
  }
  RefreshViewport();
}

} // namespace tf
