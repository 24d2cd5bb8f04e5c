// F12 in the window writes the picture that is on screen: on the GPU path it is read back from the
// picture texture, also after the renderer lost its textures. Runs in a window of SDL's
// "offscreen" driver where the machine has an accelerated renderer for it.
#include <algorithm>

#include <gtest/gtest.h>

#include <SDL.h>

#include "app/window_run.h"
#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"
#include "runtime/core/paths.h"
#include "runtime/render/camera.h"
#include "runtime/render/png_file.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite.h"
#include "save/save_test_support.h"
#include "support/collected_log.h"
#include "support/gpu_compare.h"
#include "support/scoped_env.h"

namespace tf::test {
namespace {

struct PathCase {
  const char* renderer;
  bool onGpu;
};

class WindowScreenshot : public ::testing::TestWithParam<PathCase> {};

TEST_P(WindowScreenshot, F12WritesThePictureOnScreen) {
  {
    OffscreenGpu probe(16, 16);
    if (!probe.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  }
  ScopedEnv video("SDL_VIDEODRIVER", "offscreen");
  TempDir data;
  Paths::SetDataDir(data.path());
  Engine engine(EngineConfig{.headless = false});
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color(0, 0, 1, 1);
  std::vector<Color> red(64 * 64, Color(1, 0, 0, 1));
  engine.CreateObject("red")->AddComponent<Sprite>()->sprite = SpriteImage::FromColors("red", 64, 64, red, 16);
  Options options;
  options.renderer = GetParam().renderer;
  CollectedLog log;  // also when an assertion below ends the test early
  std::string error;
  {
    WindowRun run(engine, *renderer, options, WindowRun::Clock::now());
    ASSERT_TRUE(run.Open(error)) << error;
    EXPECT_EQ(renderer->gpu() != nullptr, GetParam().onGpu);
    ASSERT_TRUE(run.Frame());
    // The renderer loses its textures (as a phone's GL context does in the background): what is
    // drawn next is uploaded again.
    SDL_Event reset{};
    reset.type = SDL_RENDER_DEVICE_RESET;
    SDL_PushEvent(&reset);
    ASSERT_TRUE(run.Frame());
    SDL_Event key{};
    key.type = SDL_KEYDOWN;
    key.key.keysym.scancode = SDL_SCANCODE_F12;
    key.key.keysym.sym = SDLK_F12;
    SDL_PushEvent(&key);
    ASSERT_TRUE(run.Frame());
  }
  EXPECT_EQ(renderer->gpu(), nullptr) << "the window's GPU frame outlived the window";
  const std::string remadeLine = "The renderer lost its textures; they are made again";
  const bool remade = std::find(log.infos.begin(), log.infos.end(), remadeLine) != log.infos.end();
  EXPECT_EQ(remade, GetParam().onGpu);
  std::vector<fs::path> shots;
  for (const auto& e : fs::directory_iterator(data.path()))
    if (e.path().filename().string().rfind("screenshot-", 0) == 0) shots.push_back(e.path());
  ASSERT_EQ(shots.size(), 1u);
  std::optional<Image> picture = ReadPng(shots[0]);
  ASSERT_TRUE(picture);
  // A 4-unit red square in the middle of the blue background.
  EXPECT_EQ(picture->At(picture->width / 2, picture->height / 2), 0xFFFF0000u);
  EXPECT_EQ(picture->At(4, 4), 0xFF0000FFu);
}

INSTANTIATE_TEST_SUITE_P(Paths, WindowScreenshot,
                         ::testing::Values(PathCase{"gpu", true}, PathCase{"software", false}),
                         [](const auto& info) { return std::string(info.param.renderer); });

} // namespace
} // namespace tf::test
