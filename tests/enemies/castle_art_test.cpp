// The castle's pictures are registered with their sizes and painted on first use: what is
// painted has the size registered and visible, opaque-edged stone in it.
#include <algorithm>

#include <gtest/gtest.h>

#include "enemies/art/castle_art.h"
#include "runtime/core/assets.h"
#include "runtime/render/sprite_image.h"

namespace tf::test {
namespace {

TEST(CastleArt, EachPictureIsPaintedAtTheSizeItWasRegisteredWith) {
  Assets::Clear();
  RegisterCastleArt();
  struct Expected {
    const char* name;
    int width, height;
  };
  for (const Expected& e : {Expected{"castle_fortress", 768, 512}, Expected{"castle_ruins", 768, 512},
                            Expected{"castle_gun_pit", 112, 112}}) {
    auto sprite = Assets::Find<SpriteImage>(e.name);
    ASSERT_NE(sprite, nullptr) << e.name;
    EXPECT_EQ(sprite->width, e.width) << e.name;
    EXPECT_EQ(sprite->height, e.height) << e.name;
    EXPECT_TRUE(sprite->pixels.empty()) << e.name << ": not painted when registered";
    const SpriteImage& painted = sprite->Painted();
    ASSERT_EQ(painted.pixels.size(), size_t(e.width) * size_t(e.height)) << e.name;
    const auto opaque = std::count_if(painted.pixels.begin(), painted.pixels.end(), [](uint32_t p) { return p >> 24 == 255; });
    EXPECT_GT(opaque, long(painted.pixels.size() / 4)) << e.name << ": the picture has its stone";
    EXPECT_EQ(painted.pixels.front(), 0u) << e.name << ": the corner is outside the walls";
  }
  Assets::Clear();
}

} // namespace
} // namespace tf::test
