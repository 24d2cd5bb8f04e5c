#pragma once
// The window build's presentation: an SDL window (portrait 540 x 1080 by default, resizable), a
// GPU device with vsync (gpu/gpu_device.h: a GL context of our own, desktop GL or WebGL, else SDL's
// accelerated renderer; or SDL's software renderer when neither can be made, or when the picture
// is drawn in software on purpose: DrawPath::Software), and the picture drawn letterboxed at the
// design aspect 1:2 with black bars.
//
// The picture comes one of two ways (DrawPath): drawn on the GPU (gpu/gpu_frame.h; the window
// owns that GpuFrame), or drawn in software and uploaded as one texture per frame. The GPU way is
// taken where the device is accelerated.
//
// The picture follows the letterbox's size in output pixels, capped (software: 720 x 1440, about
// 12 ms a frame at most; GPU: 1440 x 2880), larger pictures scaled up by the renderer, so the
// picture is drawn 1:1 whenever it can be.
#include <memory>
#include <string>

#include "runtime/input/viewport.h"
#include "runtime/render/gpu/gpu_device.h"
#include "runtime/render/image.h"

struct SDL_Window;

namespace tf {

class GpuFrame;

/// How the window's picture is drawn. Auto: on the GPU where the renderer is accelerated, else in
/// software. Gpu: through the renderer whatever it is (SDL's software renderer too). Software: the
/// software rasterizer, as headless runs draw, shown through SDL's software renderer.
enum class DrawPath { Auto, Gpu, Software };

class GameWindow {
public:
  GameWindow();
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Asks, before Open, for a back buffer at the screen's pixel density where the platform scales
  /// windows (in the browser: the canvas at its CSS size times the page's drawing scale). Window
  /// sizes and input stay in window pixels; the picture is drawn at the output's pixel size. Not on
  /// the software path: SDL's window framebuffer there has the window's size.
  void AllowHighDpi() { highDpi_ = true; }
  /// Opens the window. False with `error` set when SDL cannot make a window or any renderer. On the
  /// GPU path the window draws through a GL context of its own; where none can be made (said in
  /// the log, with why), through SDL's renderer.
  bool Open(const std::string& title, int width, int height, std::string& error, DrawPath path = DrawPath::Auto);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  /// True when the renderer is SDL's software fallback.
  bool softwareFallback() const { return software_; }
  /// True when presenting waits for the display's refresh (SDL's software renderer does not: the
  /// window's loop then keeps its own pace).
  bool vsync() const { return vsync_; }
  const std::string& rendererName() const { return rendererName_; }
  /// The GPU draw target while the picture is drawn on the GPU, else null. Owned by the window.
  GpuFrame* gpu() const { return gpu_.get(); }
  /// After the renderer lost its textures (SDL_RENDER_DEVICE_RESET: a phone's GL context lost in
  /// the background, a Direct3D device reset): a new GPU frame with an empty atlas, the old one
  /// gone. Returns the new one (null on the software path).
  GpuFrame* RemakeGpu();

  /// Recomputes the letterbox after a size change; returns the new viewport in window pixels (what
  /// the input module needs).
  Viewport RefreshViewport();
  const Viewport& viewport() const { return viewport_; }
  /// Size the frame buffer should have now: the picture in output pixels, capped. 0 x 0 when the
  /// window is minimised.
  void PictureSize(int& width, int& height) const;

  /// Uploads `frame` and shows it letterboxed, then presents (waits for vsync if enabled).
  void Present(const Image& frame);
  /// Shows the GPU's finished picture letterboxed, then presents.
  void PresentGpuPicture();
  /// Whether the GPU's picture must outlast presenting it (screenshots read it back afterwards):
  /// then frames are drawn into a picture texture that is copied to the window; otherwise (the
  /// default) straight into the window, without that copy. Frames of a capped picture size (larger
  /// than the GPU's limit) always go through the texture.
  void KeepPicture(bool keep);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

private:
  bool OpenDevice(DrawPath path, std::string& error);
  GpuArea PictureArea() const;  // the letterbox in output pixels

  SDL_Window* window_ = nullptr;
  std::unique_ptr<GpuDevice> device_;
  std::unique_ptr<GpuFrame> gpu_;
  bool software_ = false;
  bool fullscreen_ = false;
  bool keepPicture_ = false;
  bool drawsIntoTextures_ = true;  // SDL's renderer may not: then the GPU path is off
  bool vsync_ = false;
  bool highDpi_ = false;
  int maxTextureSide_ = 0;  // the device's largest texture side (0: no limit given)
  std::string rendererName_;
  Viewport viewport_;        // window pixels (input)
  Viewport outputViewport_;  // renderer output pixels (drawing)
  void AimGpu();  // tells the GPU frame where to draw (keepPicture_, the letterbox)
};

} // namespace tf
