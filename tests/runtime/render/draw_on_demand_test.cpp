// A renderer told not to draw every frame (a headless run) draws only the frames asked for.
#include "render_fixture.h"

namespace tf::test {
namespace {

TEST_F(RenderTest, WithoutDrawingEveryFrameOnlyTheFramesAskedForAreDrawn) {
  renderer->drawEveryFrame = false;
  const Color red(1, 0, 0, 1), green(0, 1, 0, 1);
  Sprite* s = SpriteAt(Solid(red), {0, 0, 0});
  Step();
  EXPECT_FALSE(Near(PixelAt(270, 540), red)) << "nothing drawn";
  renderer->DrawNextFrame();
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), red));
  s->sprite = Solid(green);
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), red)) << "the picture of the last frame asked for";
  renderer->drawEveryFrame = true;
  Step();
  EXPECT_TRUE(Near(PixelAt(270, 540), green));
}

} // namespace
} // namespace tf::test
