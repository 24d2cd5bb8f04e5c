// The drawn copy of a sprite keeps only its visible part: the bounds of every pixel that is not
// fully clear, and whether all of that part is opaque (which turns drawing into a copy).
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <utility>
#include <vector>

#include "runtime/render/scaled_sprite.h"

namespace tf {
namespace {

struct TrimCase {
  std::string name;
  std::vector<std::pair<int, int>> set;  // (x, y) of the pixels set, in a 12 x 10 sprite
  uint32_t value = 0xFF336699u;
  int x = 0, y = 0, width = 0, height = 0;
  bool opaque = false;
};

class TrimTest : public ::testing::TestWithParam<TrimCase> {};

TEST_P(TrimTest, KeepsTheBoundsOfEveryVisiblePixel) {
  const TrimCase& c = GetParam();
  SpriteImage sprite;
  sprite.width = 12;
  sprite.height = 10;
  sprite.pixels.assign(12 * 10, 0);
  for (auto [x, y] : c.set) sprite.pixels[size_t(y * 12 + x)] = c.value;
  const ScaledView v = ScaledSprite(sprite, 1, 1);
  EXPECT_EQ(v.offsetX, c.x);
  EXPECT_EQ(v.offsetY, c.y);
  EXPECT_EQ(v.view.width, c.width);
  EXPECT_EQ(v.view.height, c.height);
  EXPECT_EQ(v.view.opaque, c.opaque);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, TrimTest,
    ::testing::Values(
        TrimCase{"nothing visible", {}, 0xFF336699u, 0, 0, 0, 0, false},
        TrimCase{"one corner pixel", {{11, 9}}, 0xFF336699u, 11, 9, 1, 1, true},
        // The left edge comes from a lower row than the right one, with an empty row between.
        TrimCase{"a diagonal with a gap", {{7, 2}, {3, 6}, {9, 4}}, 0xFF336699u, 3, 2, 7, 5, false},
        TrimCase{"a faint pixel counts as visible", {{0, 0}}, 0x01010101u, 0, 0, 1, 1, false},
        TrimCase{"a full row", {{0, 5}, {1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {6, 5}, {7, 5}, {8, 5}, {9, 5}, {10, 5}, {11, 5}},
                 0xFF336699u, 0, 5, 12, 1, true}),
    [](const auto& info) {
      std::string name = info.param.name;
      for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
      return name;
    });

TEST(Trim, OneTranslucentPixelInsideMakesTheWholePartNotOpaque) {
  SpriteImage sprite;
  sprite.width = 40;
  sprite.height = 30;
  sprite.pixels.assign(40 * 30, 0xFF204060u);
  EXPECT_TRUE(ScaledSprite(sprite, 1, 1).view.opaque);
  SpriteImage holed = sprite;  // a copy starts with no copies of its own
  holed.pixels[size_t(29 * 40 + 39)] = 0xFE204060u;
  const ScaledView v = ScaledSprite(holed, 1, 1);
  EXPECT_EQ(v.view.width, 40);
  EXPECT_EQ(v.view.height, 30);
  EXPECT_FALSE(v.view.opaque);
}

} // namespace
} // namespace tf
