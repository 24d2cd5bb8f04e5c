// The UI reaches the renderer's picture: a known rectangle lands on the expected pixels, on top.
#include <gtest/gtest.h>

#include "runtime/render/image.h"
#include "runtime/render/render_system.h"
#include "ui_test.h"

namespace tf::test {
namespace {

TEST_F(UiTest, ImageLandsOnItsPixelsOverTheWorld) {
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
  GameObject* canvas = NewCanvas();
  // Canvas x 100..300, y 200..600: pixels x 50..150, rows 780..980 (y down, half scale).
  CreateUiImage("red", canvas->transform(), Color(1, 0, 0, 1), {{0, 0}, {0, 0}, {100, 200}, {200, 400}, {0, 0}});
  UiImage* hidden = CreateUiImage("green", canvas->transform(), Color(0, 1, 0, 1), UiPlacement::Fill());
  hidden->gameObject().SetShown(false);
  Step();
  const Image& frame = renderer->frame();
  EXPECT_EQ(frame.At(100, 880), PremultipliedPixel(Color(1, 0, 0, 1)));
  EXPECT_EQ(frame.At(51, 781), PremultipliedPixel(Color(1, 0, 0, 1)));
  EXPECT_NE(frame.At(45, 880), PremultipliedPixel(Color(1, 0, 0, 1)));
  EXPECT_NE(frame.At(100, 990), PremultipliedPixel(Color(1, 0, 0, 1)));
  EXPECT_NE(frame.At(300, 300), PremultipliedPixel(Color(0, 1, 0, 1)));
}

} // namespace
} // namespace tf::test
