#pragma once
// The window build's presentation: an SDL window (portrait 540 x 1080 by default, resizable), an
// accelerated renderer with vsync (or SDL's software renderer when no accelerated one can be
// made), and one streaming texture that receives the software-rendered frame each frame and is
// drawn letterboxed at the design aspect 1:2 with black bars.
//
// The frame buffer follows the picture's size in output pixels (capped at 720 x 1440: larger
// pictures are scaled by the GPU), so the picture is drawn 1:1 whenever it can be.
#include <string>

#include "runtime/input/viewport.h"
#include "runtime/render/image.h"

struct SDL_Window;
struct SDL_Renderer;
struct SDL_Texture;

namespace tf {

class GameWindow {
public:
  GameWindow() = default;
  ~GameWindow();
  GameWindow(const GameWindow&) = delete;
  GameWindow& operator=(const GameWindow&) = delete;

  /// Opens the window. False with `error` set when SDL cannot make a window or any renderer.
  bool Open(const std::string& title, int width, int height, std::string& error);
  void Close();
  bool isOpen() const { return window_ != nullptr; }
  /// True when the renderer is SDL's software fallback.
  bool softwareFallback() const { return software_; }
  const std::string& rendererName() const { return rendererName_; }

  /// Recomputes the letterbox after a size change; returns the new viewport in window pixels (what
  /// the input module needs).
  Viewport RefreshViewport();
  const Viewport& viewport() const { return viewport_; }
  /// Size the frame buffer should have now: the picture in output pixels, capped. 0 x 0 when the
  /// window is minimised.
  void PictureSize(int& width, int& height) const;

  /// Uploads `frame` and shows it letterboxed, then presents (waits for vsync if enabled).
  void Present(const Image& frame);
  void ToggleFullscreen();
  bool fullscreen() const { return fullscreen_; }

private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool software_ = false;
  bool fullscreen_ = false;
  std::string rendererName_;
  Viewport viewport_;        // window pixels (input)
  Viewport outputViewport_;  // renderer output pixels (drawing)
};

} // namespace tf
