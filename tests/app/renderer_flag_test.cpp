// --renderer: how the window draws. Its values are checked when parsed, and a window run takes the
// path asked for and its --screenshot shows the picture (read back from the GPU on the GPU path).
#include <cstdlib>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <SDL.h>

#include "app/app.h"
#include "app/command_line.h"
#include "runtime/render/png_file.h"
#include "save/save_system.h"
#include "save/save_test_support.h"
#include "support/gpu_compare.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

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

// The main menu in a window of SDL's "offscreen" driver (GL through EGL where the machine has it)
// after 120 frames, taken by --screenshot, drawn the way `renderer` names.
std::optional<Image> WindowPicture(const std::string& renderer, const fs::path& data, std::string& log) {
  const fs::path shots = data / ("shots-" + renderer);
  std::vector<std::string> args = {"treadfire", "--renderer", renderer, "--frames", "120", "--scene", "Main Menu",
                                   "--assets", (fs::path(TREADFIRE_SOURCE_DIR) / "assets").string(),
                                   "--data-dir", data.string(), "--screenshot", shots.string()};
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  ::testing::internal::CaptureStderr();
  const int code = RunApp(int(argv.size()), argv.data());
  log = ::testing::internal::GetCapturedStderr();
  SaveSystem::Unload();
  if (code != 0) return std::nullopt;
  return ReadPng(shots / "last.png");
}

TEST(RendererFlagWindow, GpuAndSoftwareWindowsShowTheMenu) {
  {
    OffscreenGpu probe(16, 16);
    if (!probe.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  }
  const char* driverBefore = std::getenv("SDL_VIDEODRIVER");
  const char* audioBefore = std::getenv("SDL_AUDIODRIVER");
  const std::string savedDriver = driverBefore ? driverBefore : "", savedAudio = audioBefore ? audioBefore : "";
  ::setenv("SDL_VIDEODRIVER", "offscreen", 1);
  ::setenv("SDL_AUDIODRIVER", "dummy", 1);
  TempDir data;
  std::string gpuLog, softwareLog;
  std::optional<Image> gpu = WindowPicture("gpu", data.path(), gpuLog);
  std::optional<Image> software = WindowPicture("software", data.path(), softwareLog);
  if (driverBefore) ::setenv("SDL_VIDEODRIVER", savedDriver.c_str(), 1);
  else ::unsetenv("SDL_VIDEODRIVER");
  if (audioBefore) ::setenv("SDL_AUDIODRIVER", savedAudio.c_str(), 1);
  else ::unsetenv("SDL_AUDIODRIVER");
  ASSERT_TRUE(gpu) << gpuLog;
  ASSERT_TRUE(software) << softwareLog;
  EXPECT_THAT(gpuLog, HasSubstr("drawing on the GPU"));
  EXPECT_THAT(softwareLog, HasSubstr("drawing in software"));
  KeepPictures("window-main-menu", *software, *gpu);
  // Window frames follow the clock (the menu's fade-in, its drifting clouds), so the two runs show
  // nearly the same moment, not the same one: the pictures must be alike, not equal (the exact
  // comparison of one state drawn both ways is tests/levels/gpu_scenes_test.cpp).
  PictureDifference d = Compare(*software, *gpu);
  ASSERT_TRUE(d.sameSize) << software->width << "x" << software->height << " and " << gpu->width << "x" << gpu->height;
  EXPECT_LT(d.mean, 20.0);
  PictureDifference fromBlack = Compare(Image(gpu->width, gpu->height, 0xFF000000u), *gpu);
  EXPECT_GT(fromBlack.mean, 30.0) << "the GPU window's screenshot is (nearly) black";
}

} // namespace
} // namespace tf::test
