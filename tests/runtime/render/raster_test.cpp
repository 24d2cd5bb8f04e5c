// Pixel arithmetic and row kernels of the software renderer.
#include <gtest/gtest.h>

#include <random>
#include <vector>

#include "runtime/render/blend_rows.h"
#include "runtime/render/image.h"
#include "runtime/render/raster.h"
#include "runtime/render/scaled_sprite.h"

namespace tf {
namespace {

uint32_t Pixel(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }

// Random premultiplied pixels (each channel at most alpha), with many fully clear and opaque ones.
std::vector<uint32_t> RandomPixels(size_t n, uint32_t seed) {
  std::mt19937 rng(seed);
  std::vector<uint32_t> out(n);
  for (uint32_t& p : out) {
    uint32_t a = rng() % 4 == 0 ? 0 : rng() % 4 == 0 ? 255 : rng() % 256;
    p = Pixel(a, rng() % (a + 1), rng() % (a + 1), rng() % (a + 1));
  }
  return out;
}

TEST(Blend, OverIsExactForClearAndOpaqueSources) {
  uint32_t d = Pixel(255, 10, 200, 30);
  EXPECT_EQ(BlendOver(d, 0), d);
  EXPECT_EQ(BlendOver(d, Pixel(255, 1, 2, 3)), Pixel(255, 1, 2, 3));
  // Half-covering black halves the background.
  EXPECT_EQ(BlendOver(Pixel(255, 200, 100, 50), Pixel(128, 0, 0, 0)), Pixel(255, 100, 50, 25));
}

TEST(Blend, AddSaturatesPerChannel) {
  EXPECT_EQ(AddSaturate(Pixel(255, 200, 10, 0), Pixel(0, 100, 20, 255)), Pixel(255, 255, 30, 255));
}

TEST(Blend, TintMultipliesPremultipliedChannels) {
  Tint half = Tint::From(Color(1, 1, 1, 0.5f));
  EXPECT_EQ(ApplyTint(Pixel(255, 255, 255, 255), half), Pixel(128, 128, 128, 128));
  Tint red = Tint::From(Color(1, 0, 0, 1));
  EXPECT_EQ(ApplyTint(Pixel(255, 90, 90, 90), red), Pixel(255, 90, 0, 0));
  EXPECT_TRUE(Tint::From(Color::White()).IsWhite());
}

TEST(Blend, RowKernelsMatchThePixelFormulas) {
  // Odd lengths reach the tail of the four-pixel steps.
  for (int n : {1, 3, 4, 7, 64, 257}) {
    auto src = RandomPixels(size_t(n), uint32_t(n));
    auto dst = RandomPixels(size_t(n), uint32_t(n) + 100);
    Tint tint = Tint::From(Color(0.3f, 0.8f, 1.0f, 0.6f));
    const uint32_t colour = src[0];
    auto over = dst, overTinted = dst, add = dst, addTinted = dst, overColour = dst, addColour = dst;
    BlendRowOver(over.data(), src.data(), n);
    BlendRowOverTinted(overTinted.data(), src.data(), n, tint);
    AddRow(add.data(), src.data(), n);
    AddRowTinted(addTinted.data(), src.data(), n, tint);
    BlendRowOverColor(overColour.data(), colour, n);
    AddRowColor(addColour.data(), colour, n);
    for (int i = 0; i < n; ++i) {
      ASSERT_EQ(overColour[size_t(i)], BlendOver(dst[size_t(i)], colour)) << n << " " << i;
      ASSERT_EQ(addColour[size_t(i)], AddSaturate(dst[size_t(i)], colour)) << n << " " << i;
      ASSERT_EQ(over[size_t(i)], BlendOver(dst[size_t(i)], src[size_t(i)])) << n << " " << i;
      ASSERT_EQ(overTinted[size_t(i)], BlendOver(dst[size_t(i)], ApplyTint(src[size_t(i)], tint))) << n << " " << i;
      ASSERT_EQ(add[size_t(i)], AddSaturate(dst[size_t(i)], src[size_t(i)])) << n << " " << i;
      ASSERT_EQ(addTinted[size_t(i)], AddSaturate(dst[size_t(i)], ApplyTint(src[size_t(i)], tint))) << n << " " << i;
    }
  }
}

TEST(Blend, OverKeepsPremultipliedPixelsValid) {
  auto src = RandomPixels(2000, 1), dst = RandomPixels(2000, 2);
  for (size_t i = 0; i < src.size(); ++i) {
    uint32_t p = BlendOver(dst[i], src[i]);
    uint32_t a = p >> 24;
    ASSERT_LE((p >> 16) & 255, a);
    ASSERT_LE((p >> 8) & 255, a);
    ASSERT_LE(p & 255, a);
  }
}

TEST(Raster, FillRectClipsToTheImage) {
  Image img(10, 10, 0xFF000000u);
  FillRect(img, -5, -5, 3, 2, 0xFFFFFFFFu, BlendMode::Normal);
  int lit = 0;
  for (uint32_t p : img.pixels) lit += p == 0xFFFFFFFFu;
  EXPECT_EQ(lit, 3 * 2);
  FillRect(img, 20, 20, 30, 30, 0xFFFFFFFFu, BlendMode::Normal);  // fully outside: nothing
  FillRect(img, 5, 5, 5, 9, 0xFFFFFFFFu, BlendMode::Normal);      // empty
  lit = 0;
  for (uint32_t p : img.pixels) lit += p == 0xFFFFFFFFu;
  EXPECT_EQ(lit, 6);
}

TEST(Raster, ImageDrawnOneToOneCopiesEveryPixel) {
  auto src = RandomPixels(16 * 8, 5);
  for (uint32_t& p : src) p |= 0xFF000000u;  // opaque, so the copy is exact
  Image img(40, 40, 0xFF000000u);
  PixelView view{src.data(), 16, 8, 0, true};
  DrawImage(img, view, Affine2{1, 0, 0, 1, 10, 20}, Tint{}, BlendMode::Normal);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 16; ++x) ASSERT_EQ(img.At(10 + x, 20 + y), src[size_t(y * 16 + x)]) << x << "," << y;
  EXPECT_EQ(img.At(9, 20), 0xFF000000u);
  EXPECT_EQ(img.At(26, 20), 0xFF000000u);
  EXPECT_EQ(img.At(10, 28), 0xFF000000u);
}

TEST(Raster, TurnedImageCoversTheSameAreaAndStaysInside) {
  std::vector<uint32_t> src(32 * 32, 0xFFFFFFFFu);
  Image img(100, 100, 0xFF000000u);
  float c = std::cos(0.5f), s = std::sin(0.5f);
  Affine2 turn{c, s, -s, c, 50, 20};
  DrawImage(img, {src.data(), 32, 32, 0, true}, turn, Tint{}, BlendMode::Normal);
  int lit = 0;
  for (uint32_t p : img.pixels) lit += p == 0xFFFFFFFFu;
  EXPECT_NEAR(lit, 32 * 32, 32 * 2);
}

TEST(Raster, ResampleKeepsAverageColourAndSize) {
  std::vector<uint32_t> src(64 * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) src[size_t(y * 64 + x)] = (x + y) % 2 ? 0xFFFFFFFFu : 0xFF000000u;
  Image half = Resample(src.data(), 64, 64, 32, 32);
  ASSERT_EQ(half.width, 32);
  ASSERT_EQ(half.height, 32);
  for (uint32_t p : half.pixels) {
    ASSERT_EQ(p >> 24, 255u);
    ASSERT_NEAR(int((p >> 16) & 255), 128, 1);
  }
  Image grown = Resample(src.data(), 64, 64, 100, 40);
  EXPECT_EQ(grown.width, 100);
  EXPECT_EQ(grown.height, 40);
}

TEST(Raster, ScaledCopiesAreMadeOncePerStepAndTrimmed) {
  SpriteImage sprite;
  sprite.width = 64;
  sprite.height = 64;
  sprite.pixels.assign(64 * 64, 0);
  for (int y = 16; y < 48; ++y)
    for (int x = 8; x < 40; ++x) sprite.pixels[size_t(y * 64 + x)] = 0xFFFF0000u;
  ScaledView same = ScaledSprite(sprite, 1.0f, 1.0f);
  EXPECT_EQ(same.view.width, 32);
  EXPECT_EQ(same.view.height, 32);
  EXPECT_EQ(same.offsetX, 8);
  EXPECT_EQ(same.offsetY, 16);
  EXPECT_TRUE(same.view.opaque);
  ScaledView half = ScaledSprite(sprite, 0.5f, 0.5f);
  EXPECT_FLOAT_EQ(half.scaleX, 0.5f);
  ScaledView nearlyHalf = ScaledSprite(sprite, 0.52f, 0.49f);
  EXPECT_EQ(nearlyHalf.view.pixels, half.view.pixels);  // the same quarter-octave step
  EXPECT_EQ(sprite.scaled.entries.size(), 2u);
  SpriteImage copy = sprite;
  EXPECT_TRUE(copy.scaled.entries.empty());
}

TEST(Raster, TriangleFillsItsHalfOfASquare) {
  Image img(20, 20, 0xFF000000u);
  MeshVertex a{{0, 0}, {}, Color::White()}, b{{20, 0}, {}, Color::White()}, c{{0, 20}, {}, Color::White()};
  DrawTriangle(img, a, b, c, {}, BlendMode::Normal);
  int lit = 0;
  for (uint32_t p : img.pixels) lit += p == 0xFFFFFFFFu;
  EXPECT_NEAR(lit, 200, 20);
  EXPECT_EQ(img.At(1, 1), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(18, 18), 0xFF000000u);
}

// An edge so nearly flat that its crossings lie far off the frame (millions of pixels) still
// gives spans on the frame, and a denormal height gives no span at all rather than a wild one.
TEST(Raster, NearlyFlatEdgesStayOnTheFrame) {
  Image img(16, 16, 0xFF000000u);
  const Color white = Color::White();
  DrawTriangle(img, {{0, 0.5f}, {}, white}, {{4e6f, 0.5001f}, {}, white}, {{0, 12}, {}, white}, {}, BlendMode::Normal);
  DrawTriangle(img, {{2, 3}, {}, white}, {{14, 3 + 1e-38f}, {}, white}, {{2, 14}, {}, white}, {}, BlendMode::Normal);
  EXPECT_EQ(img.At(1, 6), 0xFFFFFFFFu);
  EXPECT_EQ(img.At(15, 15), 0xFF000000u);
}

// Triangles that share edges cover each pixel centre once: a translucent mesh shows no doubled
// seam and no gap, also where edges run exactly through pixel centres. A centre on an edge
// belongs to the triangle right of it or below it, so the mesh's own left and top rows are in
// and its right and bottom ones out.
TEST(Raster, TrianglesSharingEdgesCoverEachPixelOnce) {
  constexpr int kSize = 16;
  const Color glass(1, 1, 1, 0.5f);
  const uint32_t background = 0xFF000000u;
  Image once(1, 1, background);
  DrawTriangle(once, {{-1, -1}, {}, glass}, {{3, -1}, {}, glass}, {{-1, 3}, {}, glass}, {}, BlendMode::Normal);
  const uint32_t blendedOnce = once.At(0, 0);
  ASSERT_NE(blendedOnce, background);

  // A 3 x 3 grid of squares 4 pixels wide whose lines pass through pixel centres (x.5), split
  // along alternating diagonals (which pass through centres too).
  Image grid(kSize, kSize, background);
  auto at = [&](int i, int j) { return MeshVertex{{0.5f + 4.0f * float(i), 0.5f + 4.0f * float(j)}, {}, glass}; };
  for (int j = 0; j < 3; ++j)
    for (int i = 0; i < 3; ++i) {
      if ((i + j) % 2 == 0) {
        DrawTriangle(grid, at(i, j), at(i + 1, j), at(i + 1, j + 1), {}, BlendMode::Normal);
        DrawTriangle(grid, at(i, j), at(i + 1, j + 1), at(i, j + 1), {}, BlendMode::Normal);
      } else {
        DrawTriangle(grid, at(i + 1, j), at(i, j + 1), at(i, j), {}, BlendMode::Normal);
        DrawTriangle(grid, at(i + 1, j), at(i + 1, j + 1), at(i, j + 1), {}, BlendMode::Normal);
      }
    }
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const bool inside = x < 12 && y < 12;  // centres 0.5 .. 11.5; 12.5 lies on the right and bottom edges
      ASSERT_EQ(grid.At(x, y), inside ? blendedOnce : background) << "pixel " << x << ", " << y;
    }

  // A turned quad at fractions, split along one diagonal: every centre clearly inside is covered
  // once (none twice) along the shared edge.
  Image quad(kSize, kSize, background);
  const MeshVertex a{{2.3f, 1.1f}, {}, glass}, b{{14.2f, 3.7f}, {}, glass}, c{{12.9f, 14.6f}, {}, glass}, d{{1.4f, 11.8f}, {}, glass};
  DrawTriangle(quad, a, b, c, {}, BlendMode::Normal);
  DrawTriangle(quad, c, d, a, {}, BlendMode::Normal);
  int covered = 0;
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      const uint32_t p = quad.At(x, y);
      ASSERT_TRUE(p == background || p == blendedOnce) << "pixel " << x << ", " << y << " blended twice";
      covered += p == blendedOnce;
    }
  EXPECT_NEAR(covered, 129, 8);  // the quad's area, 129.3 square pixels
}

} // namespace
} // namespace tf
