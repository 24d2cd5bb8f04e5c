// The GPU draw path against the software one on the game's own frames: a level in play, a menu of
// buttons and text, and the Sandbox's effects (additive sparks, smoke, the water mesh). Both draw
// the same state; the pictures may differ by rounding and on shapes' edges only.
//
// With TREADFIRE_GPU_PICTURES=DIR set, both pictures of each frame are written there to look at.
#include <cstdlib>
#include <filesystem>
#include <functional>

#include "dev/sandbox_scene.h"
#include "level_run_fixture.h"
#include "menus/art/menu_art.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_system.h"
#include "support/gpu_compare.h"

namespace tf::test {
namespace {

struct SceneCase {
  const char* scene;
  int frames;  // run before the picture, 1/60 s each
};

class GpuScenes : public LevelRunTest, public ::testing::WithParamInterface<SceneCase> {};

TEST_P(GpuScenes, DrawTheSoftwarePicture) {
  const SceneCase& c = GetParam();
  RegisterSandboxScene();
  RegisterMenuArt();
  LevelRun run(1, dir.path());
  Engine& engine = run.engine();
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  ASSERT_TRUE(engine.LoadSceneNow(c.scene));
  for (int i = 0; i < c.frames; ++i) engine.Frame(1.0f / 60);
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
  if (const char* out = std::getenv("TREADFIRE_GPU_PICTURES")) {
    std::filesystem::path folder(out);
    WritePng(software, folder / (std::string(c.scene) + "-software.png"));
    WritePng(accelerated, folder / (std::string(c.scene) + "-gpu.png"));
    WritePng(DifferencePicture(software, accelerated), folder / (std::string(c.scene) + "-difference.png"));
  }
  PictureDifference d = Compare(software, accelerated);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.mean, 1.5) << c.scene;
  EXPECT_LT(d.farShare, 0.01) << c.scene;
  EXPECT_GT(gpu.frame()->stats().quads, 20) << c.scene << ": the GPU drew next to nothing";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

INSTANTIATE_TEST_SUITE_P(Frames, GpuScenes,
                         ::testing::Values(SceneCase{"Level 0", 400}, SceneCase{"Main Menu", 30}, SceneCase{"Sandbox", 90}),
                         [](const auto& info) {
                           std::string name = info.param.scene;
                           std::erase(name, ' ');
                           return name;
                         });

} // namespace
} // namespace tf::test
