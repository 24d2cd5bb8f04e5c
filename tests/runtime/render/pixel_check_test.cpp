// A known sprite at a known world point lands on the expected pixels of a headless frame.
#include <cmath>

#include "render_fixture.h"

namespace tf::test {
namespace {

// At size 16 the 540 x 1080 picture shows 32 units: 33.75 pixels per unit, the origin at the
// picture's centre (270, 540), y up.
constexpr float kPixelsPerUnit = 1080.0f / 32.0f;
Vec2 PictureOf(Vec2 world) { return {270 + world.x * kPixelsPerUnit, 540 - world.y * kPixelsPerUnit}; }

TEST_F(RenderTest, OneUnitSpriteCoversItsSquareOfPixels) {
  const Color red(1, 0, 0, 1);
  SpriteAt(Solid(red), {2, 3, 0});
  Step();
  // One unit square centred on (2, 3): pixels x 320.6..354.4, y 421.9..455.6.
  Vec2 c = PictureOf({2, 3});
  float half = kPixelsPerUnit / 2;
  EXPECT_TRUE(Near(PixelAt(int(c.x), int(c.y)), red));
  EXPECT_TRUE(Near(PixelAt(int(std::ceil(c.x - half)), int(std::ceil(c.y - half))), red));
  EXPECT_TRUE(Near(PixelAt(int(std::floor(c.x + half)) - 1, int(std::floor(c.y + half)) - 1), red));
  EXPECT_TRUE(Near(PixelAt(int(std::floor(c.x - half)) - 1, int(c.y)), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(int(std::ceil(c.x + half)) + 1, int(c.y)), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(int(c.x), int(std::floor(c.y - half)) - 1), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(int(c.x), int(std::ceil(c.y + half)) + 1), Color::Black()));
}

TEST_F(RenderTest, CoveredAreaMatchesTheWorldSize) {
  // Scale 2 x 1 of a one-unit sprite: 67.5 x 33.75 pixels.
  SpriteAt(Solid(Color(0, 1, 0, 1)), {0, 0, 0})->transform().SetLocalScale({2, 1, 1});
  Step();
  int count = 0;
  const Image& f = renderer->frame();
  for (uint32_t p : f.pixels) count += ((p >> 8) & 255) > 128;
  EXPECT_NEAR(count, 2 * kPixelsPerUnit * kPixelsPerUnit, 2 * 2 * kPixelsPerUnit + 4);
}

TEST_F(RenderTest, RotationTurnsTheSpriteAboutItsPivot) {
  // A bar 2 units long and 0.25 wide, turned 90 degrees, stands upright.
  std::vector<Color> pixels(size_t(128) * 16, Color(1, 1, 1, 1));
  auto bar = SpriteImage::FromColors("bar", 128, 16, pixels, 64);
  SpriteAt(bar, {-3, 0, 0})->transform().SetRotation(Quat::FromZ(90));
  Step();
  Vec2 c = PictureOf({-3, 0});
  EXPECT_TRUE(Near(PixelAt(int(c.x), int(c.y - 0.9f * kPixelsPerUnit)), Color::White()));
  EXPECT_TRUE(Near(PixelAt(int(c.x), int(c.y + 0.9f * kPixelsPerUnit)), Color::White()));
  EXPECT_TRUE(Near(PixelAt(int(c.x + 0.9f * kPixelsPerUnit), int(c.y)), Color::Black()));
}

TEST_F(RenderTest, PivotAndFlipPlaceTheHalvesWhereExpected) {
  // Left half red, right half blue; pivot at the bottom-left corner.
  std::vector<Color> pixels(size_t(64) * 64);
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) pixels[size_t(y * 64 + x)] = x < 32 ? Color(1, 0, 0, 1) : Color(0, 0, 1, 1);
  auto halves = SpriteImage::FromColors("halves", 64, 64, pixels, 64, {0, 0});
  Sprite* r = SpriteAt(halves, {0, 0, 0});
  Step();
  // The sprite spans world x 0..1, y 0..1.
  Vec2 left = PictureOf({0.25f, 0.5f}), right = PictureOf({0.75f, 0.5f});
  EXPECT_TRUE(Near(PixelAt(int(left.x), int(left.y)), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(int(right.x), int(right.y)), Color(0, 0, 1, 1)));
  r->flipX = true;  // mirrored about the pivot: now spans x -1..0, blue on the left
  Step();
  Vec2 mirroredLeft = PictureOf({-0.75f, 0.5f}), mirroredRight = PictureOf({-0.25f, 0.5f});
  EXPECT_TRUE(Near(PixelAt(int(mirroredLeft.x), int(mirroredLeft.y)), Color(0, 0, 1, 1)));
  EXPECT_TRUE(Near(PixelAt(int(mirroredRight.x), int(mirroredRight.y)), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(int(left.x), int(left.y)), Color::Black()));
}

TEST_F(RenderTest, ColourTintsAndAlphaBlendsOverTheBackground) {
  camera->backgroundColor = Color(0, 0, 1, 1);
  SpriteAt(Solid(Color::White()), {0, 0, 0})->color = Color(1, 0, 0, 0.5f);
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0.5f, 0, 0.5f, 1), 0.02f));
}

TEST_F(RenderTest, AdditiveSpritesAddLight) {
  camera->backgroundColor = Color(0.5f, 0.25f, 0, 1);
  Sprite* r = SpriteAt(Solid(Color(0.25f, 0.5f, 0.75f, 1)), {0, 0, 0});
  r->additive = true;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0.75f, 0.75f, 0.75f, 1), 0.02f));
}

TEST_F(RenderTest, CameraPositionMovesTheView) {
  camera->transform().SetPosition({4, -2, -10});
  SpriteAt(Solid(Color(1, 1, 0, 1)), {4, -2, 0});
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(1, 1, 0, 1)));
}

TEST_F(RenderTest, HiddenAndDisabledRenderersAreNotDrawn) {
  Sprite* hidden = SpriteAt(Solid(Color(1, 0, 0, 1)), {0, 0, 0});
  Sprite* disabled = SpriteAt(Solid(Color(0, 1, 0, 1)), {0, 0, 0});
  hidden->gameObject().SetShown(false);
  disabled->SetEnabled(false);
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color::Black()));
  disabled->SetEnabled(true);
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0, 1, 0, 1)));
}

TEST_F(RenderTest, ASpriteWithoutPixelsOrOffScreenIsHarmless) {
  SpriteAt(nullptr, {0, 0, 0});
  SpriteAt(std::make_shared<SpriteImage>(), {0, 0, 0});
  SpriteAt(Solid(Color::White()), {500, -300, 0});
  SpriteAt(Solid(Color::White()), {0, 0, 0})->transform().SetLocalScale({0, 0, 1});
  Step();
  const Image& f = renderer->frame();
  for (uint32_t p : f.pixels) ASSERT_EQ(p, 0xFF000000u);
}

} // namespace
} // namespace tf::test
