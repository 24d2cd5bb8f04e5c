// Rendering costs: one headless software frame of a busy battle (1,000 sprites, 2,000 particles,
// 50 UI elements at 540 x 1080; target under 2.5 ms), an ordinary level frame (the ground picture,
// a few dozen units and bullets, the HUD; target under 1.5 ms), the busiest frame of the game
// (recorded from a run; target under 3 ms), and start-up to the first frame (drawing all art,
// building the Sandbox scene, one frame; target under 300 ms). The frames run with the
// software paths compared in one run (PathCases: the general path, the shortcuts, the shortcuts
// drawn in bands on the cores), and the battle and level frames once more on the GPU path
// (GpuBattleFrame, GpuLevelFrame) where an accelerated renderer can be made. Every frame case
// reports frames per second ("fps").
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "art/art_library.h"
#include "bench/support/battle_scene.h"
#include "dev/recorded_frame.h"
#include "dev/sandbox_scene.h"
#include "levels/level_setup.h"
#include "menus/art/menu_art.h"
#include "levels/art/ground_art.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/scene_table.h"
#include "runtime/render/camera.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/gpu/gl_device.h"
#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/gpu/sdl_device.h"
#include "runtime/render/particles.h"
#include "runtime/render/raster.h"
#include "runtime/render/raster_queue.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite.h"
#include "support/build_paths.h"

namespace tf {
namespace {

// An ordinary level frame: two ground pictures stacked as the scrolling ground has them, 24
// tanks with turrets, 60 bullets (half additive), four small effects and the HUD.
void BuildLevelFrame() {
  GameObject* cam = CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->AddComponent<Camera>();
  for (int i = 0; i < 2; ++i) {
    GameObject* g = CreateObject("Ground");
    g->transform().SetPosition({0, -7.3f + 32.0f * float(i), 0});
    auto* r = g->AddComponent<Sprite>();
    r->sprite = Assets::Find<SpriteImage>("ground_meadow_road");
    r->sortingLayer = "Ground";
    r->flipY = i == 1;
  }
  uint32_t seed = 11;
  auto next = [&seed] {
    seed = seed * 1664525u + 1013904223u;
    return float(seed >> 8) / float(1 << 24);
  };
  const char* units[] = {"tank_enemy_hull", "tank_enemy_turret"};
  for (int i = 0; i < 48; ++i) {
    GameObject* o = CreateObject("Unit");
    o->transform().SetPosition({next() * 14 - 7, next() * 28 - 14, 0});
    o->transform().SetRotation(Quat::FromZ(next() * 360));
    auto* r = o->AddComponent<Sprite>();
    r->sprite = Assets::Find<SpriteImage>(units[i % 2]);
    r->sortingLayer = "Units";
    r->sortingOrder = i % 2;
  }
  for (int i = 0; i < 60; ++i) {
    GameObject* o = CreateObject("Bullet");
    o->transform().SetPosition({next() * 14 - 7, next() * 28 - 14, 0});
    auto* r = o->AddComponent<Sprite>();
    r->sprite = Assets::Find<SpriteImage>(i % 2 ? "bullet_enemy" : "bullet_player");
    r->sortingLayer = "Bullets";
    r->additive = i % 2 == 1;
  }
  for (int e = 0; e < 4; ++e) {
    GameObject* o = CreateObject("Effect");
    o->transform().SetPosition({next() * 14 - 7, next() * 28 - 14, 0});
    auto* p = o->AddComponent<Particles>();
    p->sprite = Assets::Find<SpriteImage>("smoke");
    p->sortingLayer = "Effects";
    p->lifetime = 1.0f;
    p->rateOverTime = 30;
    p->startSpeed = 1;
    p->shapeAngle = 360;
    p->startSize = 0.6f;
  }
  AddBattleHud();
}

// The software paths compared in one run: the general path on one thread (shortcuts:0/bands:1),
// the shortcuts on one thread (1/1), and the shortcuts with the frame drawn in bands on the
// cores (1/0: as many bands as ParallelWorkers()). Times are wall times ("Time"); with bands the
// CPU column shows the calling thread's share only.
void PathCases(benchmark::internal::Benchmark* b) {
  b->ArgNames({"shortcuts", "bands"})->Args({0, 1})->Args({1, 1})->Args({1, 0})->UseRealTime();
}

void RunFrames(benchmark::State& state, void (*build)()) {
  Log::SetQuiet(true);
  RegisterArt();
  RegisterGroundArt();
  SetRasterShortcuts(state.range(0) != 0);
  SetRasterBands(int(state.range(1)));
  Engine engine(EngineConfig{.headless = true});
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  build();
  // Two seconds: resampled copies made, effects at their steady count.
  for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(renderer->frame().pixels.data());
  }
  state.counters["sprites"] = renderer->stats().sprites;
  state.counters["particles"] = renderer->stats().particles;
  state.counters["ui"] = renderer->stats().canvasCommands;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  SetRasterShortcuts(true);
  SetRasterBands(0);
  Log::SetQuiet(false);
}

void BuildDefaultBattle() { BuildBattle(); }

void HeadlessBattleFrame(benchmark::State& state) { RunFrames(state, &BuildDefaultBattle); }
BENCHMARK(HeadlessBattleFrame)->Unit(benchmark::kMillisecond)->Apply(PathCases);

void LevelFrame(benchmark::State& state) { RunFrames(state, &BuildLevelFrame); }
BENCHMARK(LevelFrame)->Unit(benchmark::kMillisecond)->Apply(PathCases);

// The busiest frame of the game: the frame of the late levels and boss stages that took longest
// to draw (found and stored by bench/tools/capture_busiest_frame; docs/performance.md), built
// again from its recorded draws. Target under 3 ms at 540 x 1080.
void BusiestFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  RegisterLevelArt();
  RegisterMenuArt();
  const std::filesystem::path file = tf::test::SourceDir() / "bench" / "scenes" / "busiest_frame.json";
  std::string error;
  std::optional<FrameRecording> frame = ReadRecordedFrame(file, error);
  if (!frame) {
    state.SkipWithError(error.c_str());
    return;
  }
  SetRasterShortcuts(state.range(0) != 0);
  SetRasterBands(int(state.range(1)));
  Engine engine(EngineConfig{.headless = true});
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(frame->width, frame->height));
  const int missing = BuildRecordedFrame(*frame);
  for (int i = 0; i < 5; ++i) engine.Frame(1.0f / 60.0f);  // pictures painted, resampled copies made
  for (auto _ : state) {
    engine.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(renderer->frame().pixels.data());
  }
  state.counters["sprites"] = renderer->stats().sprites;
  state.counters["triangles"] = renderer->stats().triangles;
  state.counters["ui"] = renderer->stats().canvasCommands;
  state.counters["missing"] = missing;
  state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
  SetRasterShortcuts(true);
  SetRasterBands(0);
  Log::SetQuiet(false);
}
BENCHMARK(BusiestFrame)->Unit(benchmark::kMillisecond)->Apply(PathCases);

// --- The GPU draw path: the same frames on a hidden window of the "offscreen" video driver
// (OpenGL through EGL where the machine has it) through the game's own GL device, or through SDL's
// accelerated renderer with TREADFIRE_GPU_DEVICE=sdl (as the window takes it); skipped where none
// can be made. Each frame waits for the GPU to finish, so the time is the whole frame's, not only
// the queueing of it.

struct OffscreenDevice {
  SDL_Window* window = nullptr;
  std::unique_ptr<GpuDevice> device;
  bool video = false;
  std::string problem;
  OffscreenDevice(int width, int height) {
    SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
      problem = SDL_GetError();
      return;
    }
    video = true;
    const char* asked = std::getenv("TREADFIRE_GPU_DEVICE");
    const bool sdl = asked && std::string(asked) == "sdl";
    if (!sdl) GlDevice::PrepareWindow();
    window = SDL_CreateWindow("bench", 0, 0, width, height, SDL_WINDOW_HIDDEN | (sdl ? 0 : SDL_WINDOW_OPENGL));
    if (window && !sdl) device = GlDevice::Create(window, false);
    if (window && sdl) {
      SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
      SDL_RendererInfo info{};
      if (renderer && SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE)) {
        SDL_DestroyRenderer(renderer);
        renderer = nullptr;
      }
      if (renderer) device = std::make_unique<SdlDevice>(renderer);
    }
    if (!device) problem = std::string("no GPU device: ") + SDL_GetError();
  }
  ~OffscreenDevice() {
    device.reset();
    if (window) SDL_DestroyWindow(window);
    if (video) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    SDL_ResetHint(SDL_HINT_VIDEODRIVER);
  }
};

void RunGpuFrames(benchmark::State& state, void (*build)()) {
  Log::SetQuiet(true);
  RegisterArt();
  RegisterGroundArt();
  OffscreenDevice offscreen(540, 1080);
  if (!offscreen.device) {
    state.SkipWithError(offscreen.problem.c_str());
    Log::SetQuiet(false);
    return;
  }
  {
    GpuFrame gpu(*offscreen.device);
    Engine engine(EngineConfig{.headless = true});
    RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
    renderer->UseGpu(&gpu);
    build();
    for (int i = 0; i < 120; ++i) engine.Frame(1.0f / 60.0f);
    gpu.Finish();
    const int uploadsBefore = gpu.atlasStats().uploads;
    for (auto _ : state) {
      engine.Frame(1.0f / 60.0f);
      gpu.Finish();
    }
    // Pictures uploaded per frame once warm: near 0 unless the atlas thrashes.
    state.counters["uploads"] =
        double(gpu.atlasStats().uploads - uploadsBefore) / double(std::max<benchmark::IterationCount>(state.iterations(), 1));
    state.SetLabel(offscreen.device->name());
    state.counters["sprites"] = renderer->stats().sprites;
    state.counters["particles"] = renderer->stats().particles;
    state.counters["ui"] = renderer->stats().canvasCommands;
    state.counters["calls"] = gpu.stats().calls;
    state.counters["fps"] = benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    renderer->UseGpu(nullptr);
  }
  Log::SetQuiet(false);
}

void GpuBattleFrame(benchmark::State& state) { RunGpuFrames(state, &BuildDefaultBattle); }
BENCHMARK(GpuBattleFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

void GpuLevelFrame(benchmark::State& state) { RunGpuFrames(state, &BuildLevelFrame); }
BENCHMARK(GpuLevelFrame)->Unit(benchmark::kMillisecond)->UseRealTime();

// From nothing to the first finished frame: all art drawn, the Sandbox scene built and drawn.
void StartupToFirstFrame(benchmark::State& state) {
  Log::SetQuiet(true);
  RegisterSandboxScene();
  for (auto _ : state) {
    Assets::Clear();
    RegisterArt();
    Engine engine(EngineConfig{.headless = true});
    RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
    engine.LoadSceneNow("Sandbox");
    engine.Frame(1.0f / 60.0f);
    benchmark::DoNotOptimize(renderer->frame().pixels.data());
  }
  Log::SetQuiet(false);
}
BENCHMARK(StartupToFirstFrame)->Unit(benchmark::kMillisecond);

// One sprite drawn straight through the rasterizer (no scene): a soft translucent disc of `size`
// pixels, placed as it is (0: its rows blended straight), scaled by 0.8 (1) or turned by 23
// degrees (2), tinted or not, normal blend, at 40 places over the frame. Reports nanoseconds per
// source pixel ("ns_per_px"): the sampler's own cost.
void SpriteSampling(benchmark::State& state) {
  const int size = int(state.range(0));
  const bool turned = state.range(1) == 2, scaled = state.range(1) == 1, tinted = state.range(2) != 0;
  Image disc(size, size, 0);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float dx = (float(x) + 0.5f) / float(size) * 2 - 1, dy = (float(y) + 0.5f) / float(size) * 2 - 1;
      float a = std::clamp(1 - std::sqrt(dx * dx + dy * dy), 0.0f, 1.0f);
      uint32_t c = uint32_t(a * 200);
      disc.Row(y)[x] = c << 24 | (c * 3 / 4) << 16 | (c / 2) << 8 | (c / 3);
    }
  PixelView view{disc.pixels.data(), size, size, 0, false};
  Image frame(540, 1080, 0xFF202020u);
  const float r = turned ? 23.0f * 3.14159265f / 180.0f : 0.0f, k = scaled ? 0.8f : 1.0f, c = std::cos(r) * k, s = std::sin(r) * k;
  const Tint tint = tinted ? Tint::From(Color(0.8f, 0.7f, 0.6f, 0.5f)) : Tint{};
  long pixels = 0;
  for (auto _ : state) {
    for (int i = 0; i < 40; ++i) {
      float x = float(i % 5) * 100 + 20, y = float(i / 5) * 130 + 15;
      DrawImage(frame, view, Affine2{c, s, -s, c, x, y}, tint, BlendMode::Normal);
    }
    pixels += 40L * size * size;
    benchmark::DoNotOptimize(frame.pixels.data());
  }
  state.counters["ns_per_px"] = benchmark::Counter(double(pixels) * 1e-9, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(SpriteSampling)->ArgNames({"size", "placed", "tinted"})->ArgsProduct({{32, 170}, {0, 1, 2}, {0, 1}})->Unit(benchmark::kMicrosecond);

void ArtOnly(benchmark::State& state) {
  for (auto _ : state) {
    Assets::Clear();
    RegisterArt();
  }
}
BENCHMARK(ArtOnly)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace tf

BENCHMARK_MAIN();
