#include "app/run_loop.h"

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <thread>

#include <SDL.h>

#include "app/game_setup.h"
#include "app/replay_command.h"
#include "app/stop_signals.h"
#include "app/window_run.h"
#ifdef __EMSCRIPTEN__
#include "app/web/browser_run.h"
#endif
#include "levels/campaign_bot.h"
#include "levels/level_run.h"
#include "levels/script_player.h"
#include "replay/replay_player.h"
#include "replay/replay_recorder.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/render/render_system.h"
#include "runtime/render/screenshot.h"
#include "runtime/services/platform_services.h"
#include "runtime/ui/ui_system.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

constexpr float kHeadlessFrame = 1.0f / 60.0f;

using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

bool Done(Engine& engine, const Options& options, long frame) {
  StopOnSignal(engine);
  if (const FrameHooks* hooks = engine.Get<FrameHooks>(); hooks && !hooks->wantsMoreFrames()) return true;
  return engine.quitRequested() || (options.frames && frame >= *options.frames);
}

// One engine frame, with the recording's or the playback's hooks around it.
void RunFrame(Engine& engine, float seconds) {
  FrameHooks* hooks = engine.Get<FrameHooks>();
  if (hooks) seconds = hooks->BeforeFrame(engine, seconds);
  engine.Frame(seconds);
  if (hooks) hooks->AfterFrame(engine);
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
    const Clock::time_point frameStart = Clock::now();
    RunFrame(engine, kHeadlessFrame);
    // While the connectivity probe is out (on its own thread: no frame waits for it), frames take
    // their 1/60 s of the clock, as in a window: the answer then comes after as many frames as a
    // player would see, rather than after thousands of instant ones.
    if (const PlatformServices* services = PlatformServices::Find(); services && services->connectivityWaiting())
      std::this_thread::sleep_until(frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<float>(kHeadlessFrame)));
    ++frame;
    if (frame == 1) Log::Info("First frame after {:.0f} ms", MillisecondsSince(start));
    if (!dir.empty() && options.screenshotEvery && frame % *options.screenshotEvery == 0)
      if (!SaveScreenshot(renderer.frame(), dir / FrameScreenshotName(frame))) return 1;
  }
  if (!dir.empty() && frame > 0) {
    // The state after the last frame, drawn now: the world, then the UI's canvas over it.
    renderer.DrawWorld();
    if (UiSystem* ui = engine.Get<UiSystem>()) ui->DrawTo(renderer.canvas());
    renderer.DrawCanvas();
    if (!SaveScreenshot(renderer.frame(), dir / "last.png")) return 1;
  }
  Log::Info("Ran {} frames", frame);
  return 0;
}

// Window: clock time per frame (clamped), the picture uploaded and shown letterboxed each frame.
int RunWindow(Engine& engine, RenderSystem& renderer, const Options& options, Clock::time_point start) {
  WindowRun run(engine, renderer, options, start);
  std::string error;
  if (!run.Open(error)) {
    Log::Error("The window build cannot start: {} (run with --headless to play without a window)", error);
    return 1;
  }
  Clock::time_point last = Clock::now();
  while (run.Frame()) {
    if (run.inBackground()) SDL_Delay(15);  // in the background vsync may not pace the loop: do not spin
    else if (!run.vsync()) {
      // No vsync (SDL's software renderer): at most 60 frames a second, not a spinning core.
      const Clock::time_point due = last + std::chrono::microseconds(16'667);
      const Clock::time_point now = Clock::now();
      if (now < due) SDL_Delay(Uint32(std::chrono::duration_cast<std::chrono::milliseconds>(due - now).count()));
    }
    last = Clock::now();
  }
  return run.Finish();
}

// --script: the player of the tap script, its screenshots going into the --screenshot folder.
bool AddScriptPlayer(Engine& engine, RenderSystem& renderer, const Options& options) {
  std::vector<ScriptStep> steps;
  try {
    steps = LoadTapScript(*options.script);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "treadfire: --script %s\n", e.what());
    return false;
  }
  ScriptPlayer::Screenshot shot;
  if (options.screenshotDir) {
    std::filesystem::path dir = *options.screenshotDir;
    shot = [&renderer, dir](const std::string& name, std::string& error) {
      if (!PrepareScreenshotDir(dir, error)) return false;
      if (SaveScreenshot(renderer.Picture(), dir / (name + ".png"))) return true;
      error = "the file could not be written";
      return false;
    };
  }
  engine.Add(std::make_unique<ScriptPlayer>(std::move(steps), std::move(shot), !options.frames,
                                            [&renderer] { renderer.DrawNextFrame(); }));
  return true;
}

} // namespace

int RunGame(const Options& options, Replay* playback) {
  // First: the handlers outlive the engine, whose end writes the saves.
  StopSignals stopSignals;
  Clock::time_point start = Clock::now();
  auto owned = std::make_unique<Engine>(EngineConfig{.headless = options.headless, .seed = options.seed});
  Engine& engine = *owned;
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(WindowRun::kDefaultWidth, WindowRun::kDefaultHeight));
  // Before the set-up: the recording keeps the data folder's files as the run found them.
  ReplayRecorder* recorder = nullptr;
  ReplayPlayer* player = nullptr;
  if (options.record) recorder = engine.Add(std::make_unique<ReplayRecorder>(StartOfRecording(options), *options.record));
  if (playback) player = engine.Add(std::make_unique<ReplayPlayer>(std::move(*playback)));
  SetUpRun(engine, options);  // also draws the art: data files name sprites
  if (options.script && !AddScriptPlayer(engine, *renderer, options)) return 2;
  LevelRunSystem* run = LevelRunSystem::Current();
  std::string first = run ? run->StartScene(options.scene) : options.scene.value_or("Preload");
  if (!engine.LoadSceneNow(first)) return 2;
  // A level scene whose content is not made yet builds empty: say so rather than wait forever.
  // (Without --level the game starts at "Preload", which is no level.)
  if (run && options.level && !options.scene && !ActiveSceneHoldsALevel()) {
    std::fprintf(stderr, "treadfire: --level %d: its scene \"%s\" has no level content yet; there is nothing to play\n",
                 *options.level, first.c_str());
    return 2;
  }
#ifdef __EMSCRIPTEN__
  // The browser calls the frames from now on; the engine lives as long as the page.
  if (!options.headless) return RunInBrowser(std::move(owned), *renderer, options, start);
#endif
  int code = options.headless ? RunHeadless(engine, *renderer, options, start) : RunWindow(engine, *renderer, options, start);
  if (run && !FinishLevelRun(engine, run->options(), run->frames()) && code == 0) code = 1;
  if (CampaignBot* campaign = CampaignBot::Current()) {
    if (!campaign->over()) Log::Info("Campaign stopped before its end ({} attempts)", campaign->report().attempts.size());
    if (!campaign->WriteReport()) return 1;
    if (code == 0) code = campaign->over() ? campaign->ExitCode() : 0;
  }
  if (const ScriptPlayer* script = engine.Get<ScriptPlayer>(); script && script->failed()) {
    std::fprintf(stderr, "treadfire: %s\n", script->failure()->c_str());
    code = 4;
  }
  if (recorder) {
    std::string error;
    if (!recorder->Finish(engine, error)) {
      std::fprintf(stderr, "treadfire: --record: %s\n", error.c_str());
      if (code == 0) code = 1;
    }
  }
  if (player) {
    player->Finish(engine);
    if (player->desync()) {
      ReportDesync(player->desync()->frame, player->desync()->what, player->replay());
      code = kDesyncExit;
    } else {
      Log::Info("Replay matched the recording at all {} checkpoints ({} frames)", player->replay().checkpoints.size(),
                player->frame());
    }
  }
  return code;
}

} // namespace tf
