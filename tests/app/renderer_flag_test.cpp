// --renderer: how the window draws. Its values are checked when parsed, and a window run takes the
// path asked for and its --screenshot shows the picture (read back from the GPU on the GPU path).
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/command_line.h"
#include "runtime/render/png_file.h"
#include "save/save_test_support.h"
#include "support/app_run.h"
#include "support/gpu_compare.h"
#include "support/scoped_env.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;
using ::testing::Not;

struct FlagCase {
  std::vector<std::string> args;
  const char* error;  // null: accepted
};

class RendererFlag : public ::testing::TestWithParam<FlagCase> {};

TEST_P(RendererFlag, IsCheckedWhenParsed) {
  const FlagCase& c = GetParam();
  const ParseResult r = ParseCommandLine(c.args);
  if (!c.error) {
    ASSERT_TRUE(r.options) << r.error;
    EXPECT_EQ(r.options->renderer, c.args.back());
  } else {
    EXPECT_FALSE(r.options);
    EXPECT_THAT(r.error, HasSubstr(c.error));
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RendererFlag,
    ::testing::Values(FlagCase{{"--renderer", "gpu"}, nullptr}, FlagCase{{"--renderer", "software"}, nullptr},
                      FlagCase{{"--renderer", "vulkan"}, "--renderer expects gpu or software, got 'vulkan'"},
                      FlagCase{{"--renderer"}, "--renderer needs a value"},
                      FlagCase{{"--headless", "--renderer", "gpu"}, "headless runs always draw in software"}));

// The main menu after 120 frames, played back in a window of SDL's "offscreen" driver (GL through
// EGL where the machine has it) from `recording`, taken by --screenshot, drawn the way `renderer`
// names. Playing one recording back gives both windows the same frame times, so they show the
// same moment of the menu's fade-in and drifting clouds whatever the machine's load.
std::optional<Image> WindowPicture(const std::string& renderer, const fs::path& recording, const fs::path& shots,
                                   std::string& log) {
  const fs::path dir = shots / ("shots-" + renderer);
  const AppRun run = RunTreadfire({"--replay", recording.string(), "--renderer", renderer, "--assets",
                                   ShippedAssets().string(), "--screenshot", dir.string()});
  log = run.err;
  if (run.code != 0) return std::nullopt;
  return ReadPng(dir / "last.png");
}

TEST(RendererFlagWindow, GpuAndSoftwareWindowsShowTheMenu) {
  {
    OffscreenGpu probe(16, 16);
    if (!probe.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  }
  TempDir data;
  const fs::path recording = data.path() / "menu.replay";
  std::string gpuLog, softwareLog;
  AppRun recorded;
  std::optional<Image> gpu, software;
  {
    const ScopedEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    recorded = RunTreadfire({"--headless", "--scene", "Main Menu", "--frames", "120", "--assets",
                             ShippedAssets().string(), "--data-dir", (data.path() / "save").string(), "--record",
                             recording.string()});
    if (recorded.code == 0) {
      gpu = WindowPicture("gpu", recording, data.path(), gpuLog);
      software = WindowPicture("software", recording, data.path(), softwareLog);
    }
  }
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  ASSERT_TRUE(gpu) << gpuLog;
  ASSERT_TRUE(software) << softwareLog;
  EXPECT_THAT(gpuLog, HasSubstr("with the own GL, "));
  EXPECT_THAT(gpuLog, HasSubstr("drawing on the GPU"));
  EXPECT_THAT(softwareLog, HasSubstr("drawing in software"));
  KeepPictures("window-main-menu", *software, *gpu);
  // The same moment drawn both ways: alike within the GPU path's sampling differences (the close
  // comparison of each kind of drawing is tests/levels/gpu_scenes_test.cpp).
  PictureDifference d = Compare(*software, *gpu);
  ASSERT_TRUE(d.sameSize) << software->width << "x" << software->height << " and " << gpu->width << "x" << gpu->height;
  EXPECT_LT(d.mean, 1.0);  // 0.34 on Mesa's llvmpipe
  PictureDifference fromBlack = Compare(Image(gpu->width, gpu->height, 0xFF000000u), *gpu);
  EXPECT_GT(fromBlack.mean, 30.0) << "the GPU window's screenshot is (nearly) black";
}

// Where the GL context of our own cannot be used (here: Mesa told to offer only GL 1.3 and GLES
// 1.1), the window says so and why in one line, and the GPU path draws through SDL's renderer: the
// same menu as the software path.
TEST(RendererFlagWindow, WithoutAUsableGlTheGpuPathDrawsThroughSdlsRenderer) {
  {
    OffscreenGpu probe(16, 16);
    if (!probe.frame()) GTEST_SKIP() << "no GL context here: " << SDL_GetError();
  }
  TempDir data;
  const fs::path recording = data.path() / "menu.replay";
  std::string fallbackLog, softwareLog;
  AppRun recorded;
  std::optional<Image> fallback, software;
  {
    const ScopedEnv video("SDL_VIDEODRIVER", "offscreen"), audio("SDL_AUDIODRIVER", "dummy");
    recorded = RunTreadfire({"--headless", "--scene", "Main Menu", "--frames", "60", "--assets", ShippedAssets().string(),
                             "--data-dir", (data.path() / "save").string(), "--record", recording.string()});
    if (recorded.code == 0) {
      software = WindowPicture("software", recording, data.path(), softwareLog);
      const ScopedEnv gl("MESA_GL_VERSION_OVERRIDE", "1.3"), gles("MESA_GLES_VERSION_OVERRIDE", "1.1");
      fallback = WindowPicture("gpu", recording, data.path(), fallbackLog);
    }
  }
  ASSERT_EQ(recorded.code, 0) << recorded.err;
  ASSERT_TRUE(fallback) << fallbackLog;
  ASSERT_TRUE(software) << softwareLog;
  EXPECT_THAT(fallbackLog, HasSubstr("No GL context of our own ("));
  EXPECT_THAT(fallbackLog, HasSubstr("is too old: GLES 2 or GL 2.0 is needed"));
  EXPECT_THAT(fallbackLog, HasSubstr("drawing through SDL's renderer"));
  EXPECT_THAT(fallbackLog, Not(HasSubstr("with the own GL, ")));
  PictureDifference d = Compare(*software, *fallback);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.mean, 1.0);
}

} // namespace
} // namespace tf::test
