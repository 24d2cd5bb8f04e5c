// The UI canvas: canvas units onto the picture, sprites and text drawn on top of the world.
#include "render_fixture.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/font.h"

namespace tf::test {
namespace {

// Half-open on both axes: x1 and y1 are not counted, so boxes that share an edge never count a
// pixel twice.
int CountWhere(const Image& f, int x0, int y0, int x1, int y1, bool (*pred)(uint32_t)) {
  int n = 0;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) n += pred(f.At(x, y));
  return n;
}
// Looks at one colour channel only, which is enough for white text on the black background.
bool Bright(uint32_t p) { return ((p >> 16) & 255) > 128; }

TEST_F(RenderTest, CurrentCanvasBelongsToTheRenderSystem) {
  EXPECT_EQ(CanvasDraw::Current(), &renderer->canvas());
}

TEST_F(RenderTest, CanvasUnitsMapEdgeToEdgeWithYUp) {
  // The bottom-left quarter of the 1080 x 2160 canvas is the bottom-left quarter of the picture.
  CanvasDraw::Current()->FillRect({0, 0, 540, 1080}, Color(1, 0, 0, 1));
  Step();
  // Half scale with y flipped: the rectangle covers frame columns 0..269 and rows 540..1079. The
  // probes sit on both sides of its right and top edges, so a shift of one pixel fails.
  EXPECT_TRUE(Near(PixelAt(0, 1079), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(269, 540), Color(1, 0, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(270, 540), Color::Black()));
  EXPECT_TRUE(Near(PixelAt(269, 539), Color::Black()));
}

TEST_F(RenderTest, CanvasDrawsOverTheWorldInRecordedOrderAndClearsAfterTheFrame) {
  SpriteAt(Solid(Color(0, 0, 1, 1)), {0, 0, 0});
  CanvasDraw* canvas = CanvasDraw::Current();
  canvas->FillRect({0, 0, 1080, 2160}, Color(1, 0, 0, 1));
  canvas->FillRect({500, 1040, 80, 80}, Color(0, 1, 0, 0.5f));
  Step();
  // The green square spans canvas 500..580 by 1040..1120, around frame pixel (270, 540). Half
  // green over red gives (0.5, 0.5, 0); drawn in the other order, the opaque red would hide it.
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0.5f, 0.5f, 0, 1), 0.02f));
  EXPECT_TRUE(canvas->commands().empty());
  Step();  // nothing recorded: the world shows again
  EXPECT_TRUE(Near(PixelAt(270, 540), Color(0, 0, 1, 1)));
}

TEST_F(RenderTest, CanvasSpritesStretchAndTint) {
  std::vector<Color> pixels(4 * 4, Color::White());
  auto white = SpriteImage::FromColors("w", 4, 4, pixels);
  CanvasDraw::Current()->DrawSprite({0, 0, 1080, 1080}, white, Color(0, 1, 0, 1));
  CanvasDraw::Current()->DrawSprite({0, 1080, 1080, 1080}, nullptr, Color(0, 0, 1, 1));  // plain colour
  Step();
  EXPECT_TRUE(Near(PixelAt(10, 1000), Color(0, 1, 0, 1)));
  // Close to the top right corner of the green square, which ends at column 539 and row 540: the 4
  // x 4 image has to fill the whole rectangle.
  EXPECT_TRUE(Near(PixelAt(530, 545), Color(0, 1, 0, 1)));
  EXPECT_TRUE(Near(PixelAt(10, 10), Color(0, 0, 1, 1)));
}

TEST_F(RenderTest, TextInksInsideItsBoxByAlignment) {
  CanvasDraw* canvas = CanvasDraw::Current();
  TextStyle left{.size = 80, .color = Color::White(), .align = TextAlign::Left};
  TextStyle right = left;
  right.align = TextAlign::Right;
  canvas->DrawText("Hello", {0, 1800, 1080, 200}, left);
  canvas->DrawText("World", {0, 200, 1080, 200}, right);
  Step();
  const Image& f = renderer->frame();
  // Upper box: canvas y 1800..2000 is frame y 80..180; the ink is on the left half.
  EXPECT_GT(CountWhere(f, 0, 80, 270, 180, Bright), 100);
  // Both boxes span the full width, so only the alignment decides which half holds ink.
  EXPECT_EQ(CountWhere(f, 270, 80, 540, 180, Bright), 0);
  // Lower box: frame y 880..980, ink on the right half.
  EXPECT_EQ(CountWhere(f, 0, 880, 270, 980, Bright), 0);
  EXPECT_GT(CountWhere(f, 270, 880, 540, 980, Bright), 100);
  // Nothing outside the boxes.
  EXPECT_EQ(CountWhere(f, 0, 300, 540, 800, Bright), 0);
}

TEST_F(RenderTest, MeasureTextGrowsWithTextAndWraps) {
  Vec2 one = CanvasDraw::MeasureText("Treadfire", 48);
  Vec2 two = CanvasDraw::MeasureText("Treadfire Treadfire", 48);
  ASSERT_GT(one.x, 100);
  // More than double, because the space between the words has a width too.
  EXPECT_GT(two.x, 2 * one.x);
  EXPECT_FLOAT_EQ(one.y, two.y);
  // One and a half words wide: the second word no longer fits and moves to a second line.
  Vec2 wrapped = CanvasDraw::MeasureText("Treadfire Treadfire", 48, one.x * 1.5f);
  EXPECT_LE(wrapped.x, one.x * 1.5f);
  EXPECT_FLOAT_EQ(wrapped.y, 2 * one.y);
  EXPECT_FLOAT_EQ(CanvasDraw::MeasureText("a\nb\nc", 48).y, 3 * one.y);
  Vec2 big = CanvasDraw::MeasureText("Treadfire", 96);
  EXPECT_NEAR(big.x, 2 * one.x, one.x * 0.1f);
  EXPECT_EQ(CanvasDraw::MeasureText("", 48).x, 0);
}

TEST_F(RenderTest, AWordLongerThanTheWrapWidthStaysWhole) {
  Vec2 word = CanvasDraw::MeasureText("Unbreakable", 48);
  Vec2 wrapped = CanvasDraw::MeasureText("Unbreakable", 48, word.x / 3);
  // With no space to break at, the word overflows, so a measured width can exceed the wrap width
  // passed in.
  EXPECT_FLOAT_EQ(wrapped.x, word.x);
  EXPECT_FLOAT_EQ(wrapped.y, word.y);
}

// Plain TEST, without the fixture's renderer: measuring is static and needs no canvas.
TEST(CanvasWithoutRenderer, MeasuresAndHasNoCanvas) {
  Engine engine;
  EXPECT_EQ(CanvasDraw::Current(), nullptr);
  EXPECT_GT(CanvasDraw::MeasureText("Score", 40).x, 0);
}

TEST(Utf8, DecodesAndReplacesMalformedBytes) {
  EXPECT_EQ(DecodeUtf8("A\xC3\xA9\xE2\x82\xAC"), std::u32string(U"A\u00E9\u20AC"));
  EXPECT_EQ(DecodeUtf8("\xF0\x9F\x98\x80"), std::u32string(U"\U0001F600"));
  // A sequence cut off by the end of the text becomes one replacement character.
  EXPECT_EQ(DecodeUtf8("a\xC3"), std::u32string(U"a\uFFFD"));
  EXPECT_EQ(DecodeUtf8("\xFFz"), std::u32string(U"\uFFFDz"));
  // 0x28 cannot continue the sequence 0xE2 opens, so 0xE2 alone is replaced and 0x28 is read
  // afresh as "(". The stray 0xA1 gets its own replacement.
  EXPECT_EQ(DecodeUtf8("\xE2\x28\xA1"), std::u32string(U"\uFFFD(\uFFFD"));
}

} // namespace
} // namespace tf::test
