#include "app/run_loop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>

#include <SDL.h>
#include <fmt/format.h>

#include "app/game_setup.h"
#include "core/game_management.h"
#include "levels/level_run.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/input/input.h"
#include "runtime/render/focus_pause.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screenshot.h"
#include "runtime/render/window.h"
#include "runtime/ui/ui_system.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

constexpr int kDefaultWidth = 540, kDefaultHeight = 1080;
constexpr float kHeadlessFrame = 1.0f / 60.0f;
constexpr float kLongestFrame = 0.1f;  // window frames: longer gaps (a debugger, a drag) are clamped

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Done(const Engine& engine, const Options& options, long frame) {
  return engine.quitRequested() || (options.frames && frame >= *options.frames);
}

// Headless: fixed 1/60 s frames, the picture only in memory; PNGs on request.
int RunHeadless(Engine& engine, RenderSystem& renderer, const Options& options, Clock::time_point start) {
  std::filesystem::path dir;
  if (options.screenshotDir) {
    std::string error;
    if (!PrepareScreenshotDir(*options.screenshotDir, error)) {
      Log::Error("--screenshot: {}", error);
      return 1;
    }
    dir = *options.screenshotDir;
  }
  // Only the frames written as PNGs are drawn (the last one after the loop): headless runs of the
  // bot and the tests look at no other picture.
  renderer.drawEveryFrame = false;
  long frame = 0;
  while (!Done(engine, options, frame)) {
    if (!dir.empty() && options.screenshotEvery && (frame + 1) % *options.screenshotEvery == 0) renderer.DrawNextFrame();
    engine.Frame(kHeadlessFrame);
    ++frame;
    if (frame == 1) Log::Info("First frame after {:.0f} ms", MillisecondsSince(start));
    if (!dir.empty() && options.screenshotEvery && frame % *options.screenshotEvery == 0)
      if (!SaveScreenshot(renderer.frame(), dir / FrameScreenshotName(frame))) return 1;
  }
  if (!dir.empty() && frame > 0) {
    // The state after the last frame, drawn now: the world, then the UI's canvas over it.
    renderer.DrawWorld();
    if (UiSystem* ui = engine.Get<UiSystem>()) ui->OnRender();
    renderer.DrawCanvas();
    if (!SaveScreenshot(renderer.frame(), dir / "last.png")) return 1;
  }
  Log::Info("Ran {} frames", frame);
  return 0;
}

// The window's own keys; every event also goes to the input module.
void HandleEvent(const SDL_Event& e, Engine& engine, GameWindow& window, RenderSystem& renderer, FocusPause& pause) {
  switch (e.type) {
    case SDL_QUIT:
      engine.RequestQuit();
      break;
    case SDL_WINDOWEVENT:
      switch (e.window.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
        case SDL_WINDOWEVENT_RESIZED: {
          Input::SetViewport(window.RefreshViewport());
          int w = 0, h = 0;
          window.PictureSize(w, h);
          if (w > 0 && h > 0) renderer.Resize(w, h);
          break;
        }
        case SDL_WINDOWEVENT_FOCUS_LOST:
        case SDL_WINDOWEVENT_MINIMIZED:
          pause.FocusLost(engine);
          break;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
        case SDL_WINDOWEVENT_RESTORED:
          if (!pause.inBackground()) break;
          pause.FocusGained(engine);
          if (GameManagement* run = GameManagement::Instance()) run->ReturnedToFront();
          break;
        default:
          break;
      }
      break;
    case SDL_KEYDOWN:
      if (e.key.repeat) break;
      if (e.key.keysym.scancode == SDL_SCANCODE_F11) window.ToggleFullscreen();
      if (e.key.keysym.scancode == SDL_SCANCODE_F12) SaveScreenshot(renderer.frame(), NewScreenshotPath(Paths::DataDir()));
      break;
    default:
      break;
  }
  Input::HandleSdlEvent(e);
}

// Window: clock time per frame (clamped), the picture uploaded and shown letterboxed each frame.
int RunWindow(Engine& engine, RenderSystem& renderer, const Options& options, Clock::time_point start) {
  GameWindow window;
  std::string error;
  if (!window.Open("Treadfire", kDefaultWidth, kDefaultHeight, error)) {
    Log::Error("The window build cannot start: {} (run with --headless to play without a window)", error);
    return 1;
  }
  Input::SetViewport(window.RefreshViewport());
  int w = 0, h = 0;
  window.PictureSize(w, h);
  if (w > 0 && h > 0) renderer.Resize(w, h);

  FocusPause pause;
  long frame = 0;
  Clock::time_point last = Clock::now();
  while (!Done(engine, options, frame)) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e, engine, window, renderer, pause);
    if (engine.quitRequested()) break;
    Clock::time_point now = Clock::now();
    float seconds = std::chrono::duration<float>(now - last).count();
    last = now;
    if (seconds > kLongestFrame) seconds = kLongestFrame;
    if (seconds < 0) seconds = 0;
    pause.BeforeFrame(engine);
    engine.Frame(seconds);
    ++frame;
    window.Present(renderer.frame());
    if (frame == 1) Log::Info("First frame after {:.0f} ms", MillisecondsSince(start));
    // In the background vsync may not pace the loop: do not spin.
    if (pause.inBackground()) SDL_Delay(15);
  }
  if (options.screenshotDir) {
    if (!PrepareScreenshotDir(*options.screenshotDir, error)) {
      Log::Error("--screenshot: {}", error);
      return 1;
    }
    if (!SaveScreenshot(renderer.frame(), std::filesystem::path(*options.screenshotDir) / "last.png")) return 1;
  }
  Log::Info("Ran {} frames", frame);
  return 0;
}

} // namespace

int RunGame(const Options& options) {
  Clock::time_point start = Clock::now();
  Engine engine(EngineConfig{.headless = options.headless, .seed = options.seed});
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(kDefaultWidth, kDefaultHeight));
  SetUpRun(engine, options);  // also draws the art: data files name sprites
  LevelRunSystem* run = LevelRunSystem::Current();
  std::string first = run ? run->StartScene(options.scene) : options.scene.value_or("Preload");
  if (!engine.LoadSceneNow(first)) return 2;
  // A level scene whose content is not made yet builds empty: say so rather than wait forever.
  if (run && !options.scene && !ActiveSceneHoldsALevel()) {
    const std::string which = options.level ? fmt::format("--level {}", *options.level)
                                            : fmt::format("level {} (the one the save chooses)", SerializationManagement::AbsLoadedLevel());
    std::fprintf(stderr, "treadfire: %s: its scene \"%s\" has no level content yet; there is nothing to play\n",
                 which.c_str(), first.c_str());
    return 2;
  }
  int code = options.headless ? RunHeadless(engine, *renderer, options, start) : RunWindow(engine, *renderer, options, start);
  if (run && !FinishLevelRun(engine, run->options(), run->frames()) && code == 0) code = 1;
  return code;
}

} // namespace tf
