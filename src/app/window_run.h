#pragma once
// The window build's frame loop, one frame per call: events, a clock-timed engine frame (clamped
// to 0.1 s), the picture shown letterboxed. The desktop calls Frame() in a loop; the browser calls
// it from its animation-frame callback.
#include <chrono>
#include <string>

#include "app/background_save_flush.h"
#include "app/command_line.h"
#include "runtime/render/focus_pause.h"
#include "runtime/render/window.h"

union SDL_Event;

namespace tf {

class Engine;
class RenderSystem;

class WindowRun {
public:
  using Clock = std::chrono::steady_clock;
  /// The picture's size (pixels) before any resize, headless or in a window: 1:2, portrait.
  static constexpr int kDefaultWidth = 540, kDefaultHeight = 1080;

  /// `engine` and `renderer` must outlive the run. `start` is when the program started (for the
  /// time-to-first-frame log line).
  WindowRun(Engine& engine, RenderSystem& renderer, const Options& options, Clock::time_point start);
  /// Hands drawing back to the software path before the window (and its GPU frame) goes.
  ~WindowRun();

  /// Before Open: the window's back buffer at the screen's pixel density (GameWindow::AllowHighDpi).
  void AllowHighDpi() { window_.AllowHighDpi(); }
  /// Opens the window (kDefaultWidth x kDefaultHeight). False with `error` set when it cannot.
  bool Open(std::string& error);
  /// Runs one frame. False once the game has quit or --frames is reached (nothing was run then).
  bool Frame();
  /// After the last frame: the --screenshot picture and the closing log line. The exit code.
  int Finish();

  long frames() const { return frame_; }
  /// True while the window is in the background (the loop should not spin then).
  bool inBackground() const { return pause_.inBackground(); }
  /// True when presenting waits for the display's refresh; otherwise the loop keeps its own pace.
  bool vsync() const { return window_.vsync(); }
  /// True when the picture is drawn on the GPU (false: in software, or before Open).
  bool drawsOnGpu() const { return window_.gpu() != nullptr; }

private:
  void HandleEvent(const SDL_Event& e);
  bool PlaysBack() const;
  bool KeepsPictures() const;  // screenshots are read after the picture is shown
  void FollowPictureSize();

  Engine& engine_;
  RenderSystem& renderer_;
  const Options& options_;
  Clock::time_point start_;
  Clock::time_point last_;
  GameWindow window_;
  BackgroundSaveFlush backgroundSaves_;  // after the window: removed before SDL shuts down
  FocusPause pause_;
  long frame_ = 0;
  bool screenshotAsked_ = false;  // F12: the coming frame is saved once shown
};

} // namespace tf
