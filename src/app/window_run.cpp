#include "app/window_run.h"

#include "app/device_vibration.h"
#include "app/stop_signals.h"
#include "levelrun/game_management.h"

#include <filesystem>

#include <SDL.h>

#include "runtime/audio/audio_library.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/input/input.h"
#include "runtime/render/render_system.h"
#include "replay/frame_hooks.h"
#include "runtime/render/screenshot.h"

namespace tf {
namespace {
constexpr float kLongestFrame = 0.1f;  // longer gaps (a debugger, a drag, a hidden tab) are clamped
constexpr long kSongCheckFrames = 120;  // songs no scene plays are let go this often (2 s)
} // namespace

WindowRun::WindowRun(Engine& engine, RenderSystem& renderer, const Options& options, Clock::time_point start)
    : engine_(engine), renderer_(renderer), options_(options), start_(start), last_(Clock::now()) {
}

WindowRun::~WindowRun() { renderer_.UseGpu(nullptr); }

bool WindowRun::Open(std::string& error) {
  DrawPath path = !options_.renderer ? DrawPath::Auto : *options_.renderer == "gpu" ? DrawPath::Gpu : DrawPath::Software;
  if (!window_.Open("Treadfire", kDefaultWidth, kDefaultHeight, error, path)) return false;
  // Screenshots of a run (--screenshot: the tap script's and the last picture) read the picture
  // after it is shown, so it is kept; otherwise the GPU draws straight into the window.
  window_.KeepPicture(KeepsPictures());
  renderer_.UseGpu(window_.gpu());
  FollowPictureSize();
  InstallDeviceVibration();
  last_ = Clock::now();
  return true;
}

void WindowRun::FollowPictureSize() {
  Input::SetViewport(window_.RefreshViewport());
  int w = 0, h = 0;
  window_.PictureSize(w, h);
  // A picture without area keeps the renderer at its last size.
  if (w > 0 && h > 0) renderer_.Resize(w, h);
}

// The window's own keys; every event also goes to the input module.
void WindowRun::HandleEvent(const SDL_Event& e) {
  switch (e.type) {
    case SDL_QUIT:
      engine_.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED:
          FollowPictureSize();
          break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          if (PlaysBack()) break;  // a played-back run pauses where its recording did
          pause_.FocusLost(engine_);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (!pause_.inBackground()) break;
          pause_.FocusGained(engine_);
          // Like a phone game, the run comes back paused.
          if (GameManagement* run = GameManagement::Instance()) run->ReturnedToFront();
          if (FrameHooks* hooks = engine_.Get<FrameHooks>()) hooks->ReturnedToFront();
          break;
        default:
          break;
      }
      break;
    case SDL_RENDER_DEVICE_RESET:
      renderer_.UseGpu(window_.RemakeGpu());
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) window_.ToggleFullscreen();
      if (e.key.keysym.scancode == SDL_SCANCODE_F12) {
        // The coming frame is kept and saved once shown (the last one may be gone already).
        screenshotAsked_ = true;
        window_.KeepPicture(true);
      }
      break;
    default:
      break;
  }
  Input::HandleSdlEvent(e);
}

bool WindowRun::KeepsPictures() const { return options_.screenshotDir.has_value(); }

bool WindowRun::PlaysBack() const {
  const FrameHooks* hooks = engine_.Get<FrameHooks>();
  return hooks && hooks->playsBack();
}

bool WindowRun::Frame() {
  FrameHooks* hooks = engine_.Get<FrameHooks>();
  if (hooks && !hooks->wantsMoreFrames()) return false;
  StopOnSignal(engine_);
  if (engine_.quitRequested() || (options_.frames && frame_ >= *options_.frames)) return false;
  SDL_Event e;
  while (SDL_PollEvent(&e)) HandleEvent(e);
  if (engine_.quitRequested()) return false;
  Clock::time_point now = Clock::now();
  float seconds = std::chrono::duration<float>(now - last_).count();
  last_ = now;
  if (seconds > kLongestFrame) seconds = kLongestFrame;
  if (seconds < 0) seconds = 0;
  pause_.BeforeFrame(engine_);
  if (hooks) seconds = hooks->BeforeFrame(engine_, seconds);
  engine_.Frame(seconds);
  if (hooks) hooks->AfterFrame(engine_);
  ++frame_;
  if (renderer_.drewOnGpu()) window_.PresentGpuPicture();
  else window_.Present(renderer_.frame());
  if (screenshotAsked_) {
    SaveScreenshot(renderer_.Picture(), NewScreenshotPath(Paths::DataDir()));
    screenshotAsked_ = false;
    window_.KeepPicture(KeepsPictures());
  }
  // A window holds the song its scene plays, not every song heard so far (a song is 5 MB; the menu
  // music ends itself a frame after a level scene loads). Synthesizing one again when a later
  // scene plays it takes a few milliseconds, which headless runs, loading scenes by the hundred,
  // are spared.
  if (frame_ % kSongCheckFrames == 0) AudioLibrary::ReleaseUnusedSongs();
  if (frame_ == 1)
    Log::Info("First frame after {:.0f} ms", std::chrono::duration<double, std::milli>(Clock::now() - start_).count());
  return true;
}

int WindowRun::Finish() {
  if (options_.screenshotDir) {
    std::string error;
    if (!PrepareScreenshotDir(*options_.screenshotDir, error)) {
      Log::Error("--screenshot: {}", error);
      return 1;
    }
    if (!SaveScreenshot(renderer_.Picture(), std::filesystem::path(*options_.screenshotDir) / "last.png")) return 1;
  }
  Log::Info("Ran {} frames", frame_);
  return 0;
}

} // namespace tf
