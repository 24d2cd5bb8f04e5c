// The GPU draw path against the software one on the game's own frames: a level in play, a menu of
// buttons and text, and the Sandbox's effects (additive sparks, smoke, the water mesh). Both draw
// the same state; the pictures may differ by rounding and on shapes' edges only.
//
// With TREADFIRE_GPU_PICTURES=DIR set, the pictures of each frame are written there to look at.
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <filesystem>
#include <functional>

#include "dev/sandbox_scene.h"
#include "level_run_fixture.h"
#include "menus/art/menu_art.h"
#include "runtime/render/render_system.h"
#include "support/gpu_compare.h"

namespace tf::test {
namespace {

enum class Driver { SdlSoftware, OffscreenGl };

struct SceneCase {
  const char* scene;
  int frames;  // run before the picture, 1/60 s each
  Driver driver;
};

// How far the pictures may be apart, per driver. SDL's software renderer steps texture
// coordinates coarsely, so a share of texels along texel edges comes one off: small differences
// spread thinly over the picture. A GL pipeline samples as the software rasterizer does; what
// differs there is rounding and which pixels exactly on a shape's edge count as inside.
struct Tolerance {
  double mean, farShare;
};
Tolerance ToleranceFor(Driver driver) { return driver == Driver::SdlSoftware ? Tolerance{4.0, 0.02} : Tolerance{0.75, 0.002}; }

class GpuScenes : public LevelRunTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GpuScenes, DrawTheSoftwarePicture) {
  const SceneCase& c = GetParam();
  std::unique_ptr<TestGpu> gpu;
  if (c.driver == Driver::SdlSoftware) gpu = std::make_unique<SoftwareGpu>(540, 1080);
  else gpu = std::make_unique<OffscreenGpu>(540, 1080);
  if (c.driver == Driver::OffscreenGl && !gpu->frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  ASSERT_NE(gpu->frame(), nullptr) << SDL_GetError();
  RegisterSandboxScene();
  RegisterMenuArt();
  LevelRun run(1, dir.path());
  Engine& engine = run.engine();
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  ASSERT_TRUE(engine.LoadSceneNow(c.scene));
  for (int i = 0; i < c.frames; ++i) engine.Frame(1.0f / 60);
  auto [software, accelerated] = gpu->DrawBothWays(engine, *renderer);
  std::string name = std::string(c.scene) + (c.driver == Driver::SdlSoftware ? "-sdl-software" : "-gl");
  KeepPictures(name, software, accelerated);
  PictureDifference d = Compare(software, accelerated);
  ASSERT_TRUE(d.sameSize);
  Tolerance t = ToleranceFor(c.driver);
  EXPECT_LT(d.mean, t.mean) << name;
  EXPECT_LT(d.farShare, t.farShare) << name;
  RecordProperty("mean", std::to_string(d.mean));
  RecordProperty("farShare", std::to_string(d.farShare));
  std::printf("%s: mean %.3f, far %.4f, largest %d\n", name.c_str(), d.mean, d.farShare, d.largest);
  EXPECT_GT(gpu->frame()->stats().quads, 20) << name << ": the GPU drew next to nothing";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

const SceneCase kScenes[] = {
    {"Level 0", 400, Driver::SdlSoftware},   {"Main Menu", 30, Driver::SdlSoftware}, {"Sandbox", 90, Driver::SdlSoftware},
    {"Level 0", 400, Driver::OffscreenGl},   {"Main Menu", 30, Driver::OffscreenGl}, {"Sandbox", 90, Driver::OffscreenGl},
};

INSTANTIATE_TEST_SUITE_P(Frames, GpuScenes, ::testing::ValuesIn(kScenes), [](const auto& info) {
  std::string name = info.param.scene;
  std::erase(name, ' ');
  return name + (info.param.driver == Driver::SdlSoftware ? "OnSdlSoftware" : "OnOffscreenGl");
});

} // namespace
} // namespace tf::test
