// Draws bench_render's battle scene (bench/support/battle_scene.h: the ground tiles, the tanks and
// bullets, 2,000 particles, 50 UI elements) in a real 540 x 1080 window, unpaced (no vsync), and
// prints the frame-to-frame times:
//
//   build/bench/window_battle --frames N [--renderer gpu|software] [--sprites S] [--screenshot FILE]
//
// The last line is "p50 X ms p99 Y ms" over the frames after the first tenth (the warm-up:
// pictures uploaded, effects growing to their steady count). --renderer picks the draw path as the
// game's own flag does (default: the GPU where the renderer is accelerated); --sprites sets the
// number of sprites (default 1000, the 136 ground tiles included) for the scaling table in
// docs/performance.md. Each frame is a whole game frame: the engine's update (the effects move),
// the world and the UI drawn, the picture presented. Run it under Xvfb to compare with the LÖVE
// frame of bench/peers/ (docs/performance.md).
//
//   build/bench/window_battle --write-peer-atlas DIR
//
// writes the scene's sprites into DIR/atlas.png with DIR/atlas.lua (each sprite's rectangle,
// pivot and pixels per unit), so that the peer's frame draws the same pictures at the same sizes.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <SDL.h>

#include <fmt/format.h>

#include "art/art_library.h"
#include "bench/support/battle_scene.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_image.h"
#include "runtime/render/window.h"

namespace tf {
namespace {

struct Args {
  std::string peerAtlas;  // set: write the atlas for the peer's frame there and stop
  std::string screenshot; // set: the last frame's picture as a PNG there
  long frames = 600;
  DrawPath path = DrawPath::Auto;
  int sprites = kBattleSprites;
};

int Usage(const char* problem) {
  std::fprintf(stderr, "window_battle: %s\nusage: window_battle --frames N [--renderer gpu|software] [--sprites S] [--screenshot FILE] | --write-peer-atlas DIR\n", problem);
  return 2;
}

bool ParseCount(const char* text, long low, long high, long& out) {
  char* end = nullptr;
  long v = std::strtol(text, &end, 10);
  if (!end || *end || end == text || v < low || v > high) return false;
  out = v;
  return true;
}

double Percentile(std::vector<double> values, double p) {
  std::sort(values.begin(), values.end());
  size_t i = size_t(p * double(values.size() - 1) + 0.5);
  return values[std::min(i, values.size() - 1)];
}

// The sprites of the battle scene side by side on one shelf-packed picture, 1 pixel apart.
int WritePeerAtlas(const std::filesystem::path& dir) {
  Log::SetQuiet(true);
  RegisterArt();
  const char* names[] = {"tile_grass",   "tile_road",        "tank_enemy_hull", "tank_enemy_turret", "tank_player_hull",
                         "bullet_player", "bullet_enemy",    "pickup_crate",    "smoke",             "particle_soft",
                         "ui_rounded",   "white"};
  constexpr int kSide = 1024;
  Image atlas(kSide, kSide, 0);
  std::string lua = "-- Written by window_battle --write-peer-atlas: name = {x, y, w, h, pivotX, pivotY (y up), pixelsPerUnit}\nreturn {\n";
  int x = 0, y = 0, shelf = 0;
  for (const char* name : names) {
    auto sprite = Assets::Find<SpriteImage>(name);
    if (!sprite) {
      std::fprintf(stderr, "window_battle: no sprite %s\n", name);
      return 1;
    }
    const SpriteImage& s = sprite->Painted();
    if (x + s.width > kSide) x = 0, y += shelf + 1, shelf = 0;
    if (y + s.height > kSide) {
      std::fprintf(stderr, "window_battle: the sprites do not fit a %dx%d atlas\n", kSide, kSide);
      return 1;
    }
    for (int j = 0; j < s.height; ++j) std::copy_n(s.pixels.data() + size_t(j) * size_t(s.width), s.width, atlas.Row(y + j) + x);
    lua += fmt::format("  {} = {{{}, {}, {}, {}, {}, {}, {}}},\n", name, x, y, s.width, s.height, s.pivot.x, s.pivot.y, s.pixelsPerUnit);
    x += s.width + 1;
    shelf = std::max(shelf, s.height);
  }
  lua += "}\n";
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  std::string error;
  if (!WritePng(atlas, dir / "atlas.png", &error)) {
    std::fprintf(stderr, "window_battle: %s\n", error.c_str());
    return 1;
  }
  std::ofstream out(dir / "atlas.lua");
  out << lua;
  if (!out) {
    std::fprintf(stderr, "window_battle: cannot write %s\n", (dir / "atlas.lua").string().c_str());
    return 1;
  }
  return 0;
}

int Run(const Args& args) {
  Log::SetQuiet(true);
  RegisterArt();
  // Unpaced: the frame ends when the picture is out, not at the display's refresh.
  SDL_SetHint(SDL_HINT_RENDER_VSYNC, "0");
  setenv("vblank_mode", "0", 0);  // Mesa's own vsync switch
  Engine engine(EngineConfig{.headless = false});
  auto* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  GameWindow window;
  std::string error;
  if (!window.Open("window_battle", 540, 1080, error, args.path)) {
    std::fprintf(stderr, "window_battle: %s\n", error.c_str());
    return 1;
  }
  renderer->UseGpu(window.gpu());
  int w = 0, h = 0;
  window.PictureSize(w, h);
  if (w > 0 && h > 0) renderer->Resize(w, h);
  BuildBattle(args.sprites);
  std::printf("renderer %s, drawing %s, picture %dx%d, %d sprites\n", window.rendererName().c_str(),
              window.gpu() ? "on the GPU" : "in software", renderer->width(), renderer->height(), args.sprites);

  using Clock = std::chrono::steady_clock;
  std::vector<double> intervals;
  intervals.reserve(size_t(args.frames));
  Clock::time_point last = Clock::now();
  for (long f = 0; f < args.frames; ++f) {
    SDL_Event e;
    while (SDL_PollEvent(&e))
      if (e.type == SDL_QUIT) f = args.frames;
    engine.Frame(1.0f / 60.0f);
    if (f + 1 == args.frames && !args.screenshot.empty()) {
      // Read before it is shown: drawn straight into the window, the picture lasts until then.
      std::string problem;
      if (!WritePng(renderer->Picture(), args.screenshot, &problem)) std::fprintf(stderr, "window_battle: %s\n", problem.c_str());
    }
    if (renderer->drewOnGpu()) window.PresentGpuPicture();
    else window.Present(renderer->frame());
    Clock::time_point now = Clock::now();
    intervals.push_back(std::chrono::duration<double, std::milli>(now - last).count());
    last = now;
  }
  const RenderStats& stats = renderer->stats();
  std::printf("last frame: %d sprites, %d particles, %d UI commands\n", stats.sprites, stats.particles, stats.canvasCommands);
  renderer->UseGpu(nullptr);
  window.Close();
  const size_t skip = intervals.size() / 10;
  std::vector<double> kept(intervals.begin() + long(skip), intervals.end());
  if (kept.empty()) return Usage("no frames to time: give --frames of at least 2");
  std::printf("p50 %.2f ms p99 %.2f ms\n", Percentile(kept, 0.50), Percentile(kept, 0.99));
  return 0;
}

} // namespace
} // namespace tf

int main(int argc, char** argv) {
  tf::Args args;
  for (int i = 1; i < argc; ++i) {
    const char* a = argv[i];
    const char* value = i + 1 < argc ? argv[i + 1] : nullptr;
    if (!std::strcmp(a, "--frames")) {
      if (!value || !tf::ParseCount(value, 2, 10'000'000, args.frames)) return tf::Usage("--frames wants a whole number of at least 2");
      ++i;
    } else if (!std::strcmp(a, "--renderer")) {
      if (!value || (std::strcmp(value, "gpu") && std::strcmp(value, "software")))
        return tf::Usage("--renderer wants gpu or software");
      args.path = !std::strcmp(value, "gpu") ? tf::DrawPath::Gpu : tf::DrawPath::Software;
      ++i;
    } else if (!std::strcmp(a, "--sprites")) {
      long n = 0;
      if (!value || !tf::ParseCount(value, 136, 100'000, n)) return tf::Usage("--sprites wants a whole number from 136 to 100000");
      args.sprites = int(n);
      ++i;
    } else if (!std::strcmp(a, "--screenshot")) {
      if (!value) return tf::Usage("--screenshot wants a file name");
      args.screenshot = value;
      ++i;
    } else if (!std::strcmp(a, "--write-peer-atlas")) {
      if (!value) return tf::Usage("--write-peer-atlas wants a folder");
      args.peerAtlas = value;
      ++i;
    } else {
      return tf::Usage((std::string("unknown argument ") + a).c_str());
    }
  }
  if (!args.peerAtlas.empty()) return tf::WritePeerAtlas(args.peerAtlas);
  return tf::Run(args);
}
