// The letterbox and the conversions between window pixels and canvas units.
#include <gtest/gtest.h>

#include "runtime/input/viewport.h"

namespace tf {
namespace {

struct LetterboxCase {
  Vec2 window;
  Vec2 origin;
  Vec2 size;
};

class LetterboxTest : public ::testing::TestWithParam<LetterboxCase> {};

// The picture is half as wide as it is high, and the spare window space is split evenly on both
// sides of it.
TEST_P(LetterboxTest, CentresTheLargestHalfWidePicture) {
  const LetterboxCase& c = GetParam();
  Viewport v = Viewport::Letterbox(c.window);
  EXPECT_EQ(v.windowSize, c.window);
  EXPECT_EQ(v.origin, c.origin);
  EXPECT_EQ(v.size, c.size);
}

// In the 1000 wide window the bars take (1000 - 540) / 2 = 230 each, and in the 1500 high one
// (1500 - 1080) / 2 = 210. One spare pixel leaves the origin at 0, not 0.5. A negative width gives
// an empty picture, never a negative size.
INSTANTIATE_TEST_SUITE_P(Windows, LetterboxTest,
                         ::testing::Values(LetterboxCase{{540, 1080}, {0, 0}, {540, 1080}},     // exact
                                           LetterboxCase{{1000, 1080}, {230, 0}, {540, 1080}},  // bars left/right
                                           LetterboxCase{{540, 1500}, {0, 210}, {540, 1080}},   // bars top/bottom
                                           LetterboxCase{{541, 1080}, {0, 0}, {540, 1080}},     // odd pixel
                                           LetterboxCase{{0, 0}, {0, 0}, {0, 0}},               // minimised
                                           LetterboxCase{{-5, 100}, {0, 50}, {0, 0}}));

TEST(ViewportTest, CanvasCornersMapToPictureCorners) {
  Viewport v = Viewport::Letterbox({1000, 1080});  // picture at x 230..770
  // Window y grows downward and canvas y upward, so the picture's bottom edge is canvas y 0. At
  // scale 0.5, 540 window pixels span 1080 canvas units.
  EXPECT_EQ(v.WindowToCanvas({230, 1080}), (Vec2{0, 0}));     // bottom-left of the picture
  EXPECT_EQ(v.WindowToCanvas({770, 0}), (Vec2{1080, 2160}));  // top-right
  EXPECT_EQ(v.WindowToCanvas({500, 540}), (Vec2{540, 1080}));
  EXPECT_EQ(v.CanvasToWindow({0, 2160}), (Vec2{230, 0}));
  EXPECT_FLOAT_EQ(v.canvasScale(), 0.5f);
  EXPECT_LT(v.WindowToCanvas({100, 500}).x, 0);  // a point on the bar is off the canvas
  EXPECT_FALSE(v.Contains({100, 500}));
  // The left and top edges belong to the picture and the right edge does not, so x runs from 230
  // up to but excluding 770.
  EXPECT_TRUE(v.Contains({230, 0}));
  EXPECT_FALSE(v.Contains({770, 0}));
}

TEST(ViewportTest, RoundTripsThroughTheCanvas) {
  Viewport v = Viewport::Letterbox({777, 1234});
  // The picture is 617 wide here, with bars of about 80, so the first and last points lie on the
  // bars: the conversions must hold there too, without clamping.
  for (Vec2 p : {Vec2{10, 20}, Vec2{400, 900}, Vec2{776, 1233}}) {
    Vec2 back = v.CanvasToWindow(v.WindowToCanvas(p));
    EXPECT_NEAR(back.x, p.x, 1e-3);
    EXPECT_NEAR(back.y, p.y, 1e-3);
  }
}

TEST(ViewportTest, EmptyPictureMapsEverythingToTheOrigin) {
  Viewport v = Viewport::Letterbox({0, 0});
  // A scale of 0 cannot be divided by, so the conversion has to answer with the origin instead of
  // infinity or NaN.
  EXPECT_EQ(v.canvasScale(), 0);
  EXPECT_EQ(v.WindowToCanvas({3, 4}), (Vec2{0, 0}));
}

} // namespace
} // namespace tf
