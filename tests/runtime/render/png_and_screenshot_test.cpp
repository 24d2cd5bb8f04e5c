// PNG files and screenshot names.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "runtime/render/png_file.h"
#include "runtime/render/screenshot.h"
#include "support/scratch_dir.h"

namespace tf {
namespace {

// Exercises PNG writing and reading and the naming of screenshots on real files in a scratch
// folder. Each test gets a fresh fixture, writes below dir and reads the result back or inspects
// the path. Failures are reported by a false or empty result plus a message that must name the
// file concerned.
class TempDir : public ::testing::Test {
protected:
  test::ScratchDir scratch{"treadfire-render"};
  // Must stay declared after scratch, because members are initialised in declaration order and
  // this one reads scratch.
  const std::filesystem::path dir = scratch.path();
};

TEST_F(TempDir, PngRoundTripKeepsOpaquePixels) {
  Image img(3, 2);
  // Pixels are 0xAARRGGBB. With alpha at FF premultiplied and straight colour are the same, so the
  // round trip can be compared exactly.
  img.pixels = {0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu, 0xFFFFFFFFu, 0xFF000000u, 0xFF123456u};
  ASSERT_TRUE(WritePng(img, dir / "a.png"));
  std::optional<Image> back = ReadPng(dir / "a.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->width, 3);
  EXPECT_EQ(back->height, 2);
  EXPECT_EQ(back->pixels, img.pixels);
}

TEST_F(TempDir, PngStoresStraightColourOfTranslucentPixels) {
  Image img(1, 1);
  img.pixels = {0x80800000u};  // half-covering pure red, premultiplied
  ASSERT_TRUE(WritePng(img, dir / "t.png"));
  std::optional<Image> back = ReadPng(dir / "t.png");
  ASSERT_TRUE(back);
  EXPECT_EQ(back->pixels[0] >> 24, 0x80u);
  // Red 80 under alpha 80 is full red when made straight, and reading multiplies it back to 80.
  // Rounding in the two conversions may cost 1.
  EXPECT_NEAR(int((back->pixels[0] >> 16) & 255), 0x80, 1);
}

TEST_F(TempDir, WriteFailuresNameTheFile) {
  Image img(1, 1, 0xFF000000u);
  std::string error;
  // The folder does not exist, and WritePng does not make it.
  EXPECT_FALSE(WritePng(img, dir / "missing" / "x.png", &error));
  EXPECT_NE(error.find("x.png"), std::string::npos) << error;
  EXPECT_FALSE(WritePng(Image(), dir / "empty.png", &error));
  EXPECT_NE(error.find("empty"), std::string::npos) << error;
}

TEST_F(TempDir, ReadingANonPngFails) {
  std::ofstream(dir / "bad.png") << "not a picture";
  std::string error;
  EXPECT_FALSE(ReadPng(dir / "bad.png", &error));
  EXPECT_NE(error.find("bad.png"), std::string::npos) << error;
}

TEST_F(TempDir, ScreenshotFolderIsMadeOrRefused) {
  std::string error;
  EXPECT_TRUE(PrepareScreenshotDir(dir / "a" / "b", error));
  EXPECT_TRUE(std::filesystem::is_directory(dir / "a" / "b"));
  std::ofstream(dir / "file") << "x";
  // A plain file already holds this path, so no folder can be made there.
  EXPECT_FALSE(PrepareScreenshotDir(dir / "file", error));
  EXPECT_NE(error.find("file"), std::string::npos) << error;
}

TEST_F(TempDir, ScreenshotNames) {
  EXPECT_EQ(FrameScreenshotName(90), "frame-000090.png");
  std::filesystem::path first = NewScreenshotPath(dir);
  EXPECT_EQ(first.parent_path(), dir);
  EXPECT_EQ(first.extension(), ".png");
  // Puts the first name on disk, so that the next call, made at nearly the same moment, has to
  // choose another.
  std::ofstream(first) << "taken";
  std::filesystem::path second = NewScreenshotPath(dir);
  EXPECT_NE(first, second);
}

} // namespace
} // namespace tf
