// A sprite registered with its size and a maker gets its pixels when first drawn, once; a maker
// that returns another size leaves the sprite blank with the reason logged.
#include "render_fixture.h"

namespace tf::test {
namespace {

struct MakerCase {
  const char* what;
  int madeWidth, madeHeight;  // the maker's sprite; the shell is 32 x 16
  bool shows;
};

class MadeOnFirstUse : public RenderTest, public ::testing::WithParamInterface<MakerCase> {};

TEST_P(MadeOnFirstUse, PaintsWhenFirstDrawn) {
  const MakerCase& c = GetParam();
  errors.clear();  // only what the first drawing logs
  int made = 0;
  auto shell = SpriteImage::MadeOnFirstUse("shell", 32, 16, 8, {0.5f, 0.5f}, [&] {
    ++made;
    std::vector<Color> red(size_t(c.madeWidth) * size_t(c.madeHeight), Color(1, 0, 0, 1));
    return SpriteImage::FromColors("shell", c.madeWidth, c.madeHeight, red, 8);
  });
  EXPECT_EQ(shell->worldSize(), Vec2(4, 2)) << c.what << ": the size is known before the pixels";
  EXPECT_TRUE(shell->pixels.empty());
  SpriteAt(shell, {0, 0, 0});
  Step();
  Step();
  EXPECT_EQ(made, 1) << c.what << ": made once, on the first drawn frame";
  EXPECT_EQ(Near(PixelAt(270, 540), Color(1, 0, 0, 1)), c.shows) << c.what;
  EXPECT_EQ(errors.empty(), c.shows) << c.what;
  if (!c.shows) {
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("32 x 16"), std::string::npos) << errors[0];
  }
}

TEST_F(RenderTest, APictureNoSceneShowsLosesItsPixelsAndIsPaintedAgainTheSame) {
  int made = 0;
  auto shell = SpriteImage::MadeOnFirstUse("released shell", 32, 16, 8, {0.5f, 0.5f}, [&] {
    ++made;
    std::vector<Color> red(32 * 16, Color(1, 0, 0, 1));
    return SpriteImage::FromColors("released shell", 32, 16, red, 8);
  });
  EXPECT_EQ(shell->ReleasePixels(), 0u) << "nothing painted yet";
  const std::vector<uint32_t> first = shell->Painted().pixels;
  const uint64_t firstId = shell->scaled.id;
  EXPECT_EQ(shell->ReleasePixels(), 32u * 16u * 4u);
  EXPECT_TRUE(shell->pixels.empty());
  EXPECT_NE(shell->scaled.id, firstId) << "caches elsewhere must not take the old copies";
  SpriteAt(shell, {0, 0, 0});
  Step();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(shell->pixels, first);
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(1, 0, 0, 1)));
  // A sprite of pixels made whole has nothing to give back.
  auto plain = SpriteImage::FromColors("plain", 2, 2, std::vector<Color>(4, Color(1, 1, 1, 1)));
  EXPECT_EQ(plain->ReleasePixels(), 0u);
  EXPECT_EQ(plain->pixels.size(), 4u);
}

// A picture made by a maker kept with it lets its pixels go and gets them again from the maker,
// keeping what was learnt of it (its copies' id and trims), so textures named by them stay right.
TEST_F(RenderTest, ARemadePictureDropsItsPixelsAndIsPaintedAgainTheSame) {
  int made = 0;
  auto picture = SpriteImage::Remade([&] {
    ++made;
    std::vector<Color> colors(32 * 16);
    for (size_t i = 0; i < colors.size(); ++i) colors[i] = Color(float(i % 32) / 31.0f, float(i / 32) / 15.0f, 0.5f, 1);
    return SpriteImage::FromColors("remade", 32, 16, colors, 8);
  });
  ASSERT_EQ(made, 1) << "made at once";
  const std::vector<uint32_t> first = picture->pixels;
  SpriteAt(picture, {0, 0, 0});
  Step();
  const Image frame = renderer->frame();
  const uint64_t id = picture->scaled.id;
  const size_t copies = picture->scaled.entries.size();
  EXPECT_GE(picture->DropPixels(), 32u * 16u * 4u);
  EXPECT_TRUE(picture->pixels.empty());
  EXPECT_EQ(picture->DropPixels(), 0u) << "nothing left to drop";
  EXPECT_EQ(picture->scaled.id, id);
  EXPECT_EQ(picture->scaled.entries.size(), copies);
  Step();
  EXPECT_EQ(made, 2);
  EXPECT_EQ(picture->pixels, first);
  EXPECT_EQ(renderer->frame().pixels, frame.pixels);
  // Pixels made whole cannot be dropped: nothing would make them again.
  auto plain = SpriteImage::FromColors("plain", 2, 2, std::vector<Color>(4, Color(1, 1, 1, 1)));
  EXPECT_EQ(plain->DropPixels(), 0u);
  EXPECT_EQ(plain->pixels.size(), 4u);
}

INSTANTIATE_TEST_SUITE_P(Cases, MadeOnFirstUse,
                         ::testing::Values(MakerCase{"the size registered", 32, 16, true},
                                           MakerCase{"wider than registered", 33, 16, false},
                                           MakerCase{"nothing made", 0, 0, false}));

} // namespace
} // namespace tf::test
