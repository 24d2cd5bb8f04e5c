// Finds the frame of the game that takes the software renderer longest to draw and stores it as
// a recorded frame (dev/recorded_frame.h) for bench_render's BusiestFrame case:
//
//   build-release/bench/capture_busiest_frame bench/scenes/busiest_frame.json [LEVEL...]
//
// Plays each level (default: the late levels and boss stages 8, 9, 18, 19, 28, 29, 38, 39) with the
// bot, a fully upgraded tank and three of every attack, headless at 540 x 1080, and draws every
// frame, timing the world and the UI. A frame slower than the slowest so far is drawn three more
// times (the least of them counts, so that a moment of a busy machine does not pick it) and, if it
// still is the slowest, taken down. Run it in a Release build on a quiet machine.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>
#include <nlohmann/json.hpp>

#include "dev/recorded_frame.h"
#include "levels/level_run.h"
#include "levels/level_setup.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/render/frame_recording.h"
#include "runtime/render/render_system.h"
#include "runtime/ui/ui_system.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/level_run_setup.h"
#include "support/scratch_dir.h"

namespace tf {
namespace {

double DrawMilliseconds(Engine& engine, RenderSystem& renderer) {
  const auto start = std::chrono::steady_clock::now();
  renderer.DrawWorld();
  if (UiSystem* ui = engine.Get<UiSystem>()) ui->DrawTo(renderer.canvas());
  renderer.DrawCanvas();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

struct Busiest {
  double ms = 0;
  int level = -1;
  long frame = 0;
  FrameRecording recording;
};

void PlayLevel(int level, Busiest& busiest) {
  const test::ScratchDir data("treadfire-capture");
  {
    test::LevelRunSetup run(data.path(), 3);
    Engine& engine = run.engine;
    SaveSystem::SetInt("Upgrade Level 0", 10);
    for (int i = 0; i < 10; ++i) SerializationManagement::SetAttacksCount(i, 3);
    RenderSystem* renderer = run.AddRenderer();
    renderer->drawEveryFrame = false;  // drawn below, after each frame, timed
    const LevelRunOptions options{.level = level, .bot = true, .endWhenOver = true};
    engine.Add(std::make_unique<LevelRunSystem>(options));
    if (!engine.LoadSceneNow(PrepareLevelRun(options))) {
      std::fprintf(stderr, "level %d: its scene did not load\n", level);
      return;
    }
    long frame = 0;
    double worst = 0;
    for (; !engine.quitRequested() && frame < 180 * 60; ++frame) {
      engine.Frame(1.0f / 60.0f);
      double ms = DrawMilliseconds(engine, *renderer);
      if (ms <= busiest.ms) continue;
      for (int again = 0; again < 3; ++again) ms = std::min(ms, DrawMilliseconds(engine, *renderer));
      worst = std::max(worst, ms);
      if (ms <= busiest.ms) continue;
      busiest.ms = ms;
      busiest.level = level;
      busiest.frame = frame + 1;
      renderer->recording = &busiest.recording;
      DrawMilliseconds(engine, *renderer);
      renderer->recording = nullptr;
    }
    std::printf("level %d: %ld frames, slowest new frame %.2f ms\n", level, frame, worst);
  }
}

} // namespace
} // namespace tf

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: capture_busiest_frame OUT.json [LEVEL...]\n");
    return 2;
  }
  tf::Log::SetQuiet(true);
  std::vector<int> levels;
  for (int i = 2; i < argc; ++i) levels.push_back(std::atoi(argv[i]));
  if (levels.empty()) levels = {8, 9, 18, 19, 28, 29, 38, 39};
  tf::Busiest busiest;
  for (int level : levels) tf::PlayLevel(level, busiest);
  if (busiest.level < 0) {
    std::fprintf(stderr, "no frame was drawn\n");
    return 1;
  }
  std::ofstream out(argv[1]);
  out << tf::RecordedFrameJson(busiest.recording).dump() << "\n";
  if (!out) {
    std::fprintf(stderr, "%s: could not be written\n", argv[1]);
    return 1;
  }
  std::printf("busiest: level %d, frame %ld, %.2f ms, %zu sprites, %zu triangles, %zu UI commands -> %s\n", busiest.level,
              busiest.frame, busiest.ms, busiest.recording.SpriteCount(), busiest.recording.TriangleCount(),
              busiest.recording.canvas.size(), argv[1]);
  return 0;
}
