// Layout by anchors, pivots and sizes, and how the rectangle follows the object's Transform.
#include <gtest/gtest.h>

#include "runtime/ui/ui_rect.h"
#include "ui_test.h"

namespace tf::test {
namespace {

// Checks the arithmetic that turns anchors, offset, size and pivot into a rectangle on the canvas,
// where y points up. The anchors mark out a part of the parent's rectangle, the size is added to
// the extent of that part, and the pivot is the point that the offset moves and that scale and
// rotation turn around. A table covers direct children of the canvas, and the tests after it cover
// nesting, scale, rotation and the link with the Transform. That link works both ways: a moved
// Transform changes the offset, and a changed offset reaches the Transform with the next Step().
struct AnchorCase {
  // Printed when a case fails. The tests themselves are named by index, because googletest does
  // not allow spaces or commas in test names.
  const char* name;
  UiPlacement placement;
  CanvasRect expected;  // on the 1080 x 2160 canvas
};

class AnchorTest : public UiTest, public ::testing::WithParamInterface<AnchorCase> {};

TEST_P(AnchorTest, PlacesTheRectangleOnTheCanvas) {
  const AnchorCase& c = GetParam();
  GameObject* canvas = NewCanvas();
  UiRect* rt = CreateUiObject("r", canvas->transform(), c.placement);
  EXPECT_EQ(rt->canvasRect(), c.expected) << c.name;
}

// The braces give lower anchor, upper anchor, offset, size and pivot. For the top strip the
// anchors span the full width at y 2160, the size adds 0 to the width and 300 to the height, and
// the pivot at the top edge makes it hang down to 1860.
INSTANTIATE_TEST_SUITE_P(
    Placements, AnchorTest,
    ::testing::Values(
        AnchorCase{"centre", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {200, 100}), {440, 1030, 200, 100}},
        AnchorCase{"top right corner, inset", UiPlacement::At({1, 1}, {-100, -50}, {200, 100}), {880, 2060, 200, 100}},
        AnchorCase{"bottom left, pivot at its corner", {{0, 0}, {0, 0}, {10, 20}, {200, 100}, {0, 0}}, {10, 20, 200, 100}},
        AnchorCase{"fill", UiPlacement::Fill(), {0, 0, 1080, 2160}},
        AnchorCase{"fill less an inset", UiPlacement::Fill(40), {40, 40, 1000, 2080}},
        AnchorCase{"top strip, stretched across", {{0, 1}, {1, 1}, {0, 0}, {0, 300}, {0.5f, 1}}, {0, 1860, 1080, 300}},
        AnchorCase{"left half, shifted", {{0, 0}, {0.5f, 1}, {100, 0}, {0, 0}, {0.5f, 0.5f}}, {100, 0, 540, 2160}}),
    [](const auto& info) { return std::to_string(info.index); });

TEST_F(UiTest, ChildrenLayOutInsideTheirParent) {
  GameObject* canvas = NewCanvas();
  UiRect* panel = CreateUiObject("panel", canvas->transform(), UiPlacement::At({0, 0}, {300, 400}, {400, 600}));
  // The panel spans x 100..500, y 100..700.
  UiRect* child = CreateUiObject("child", panel->transform(), {{1, 1}, {1, 1}, {0, 0}, {50, 50}, {1, 1}});
  // Anchor and pivot are both the upper right corner, so the child ends at the panel's corner
  // (500, 700) and starts 50 before it on each axis.
  EXPECT_EQ(child->canvasRect(), (CanvasRect{450, 650, 50, 50}));
  UiRect* fill = CreateUiObject("fill", panel->transform(), UiPlacement::Fill(10));
  EXPECT_EQ(fill->canvasRect(), (CanvasRect{110, 110, 380, 580}));
  EXPECT_EQ(fill->frameSize(), (Vec2{380, 580}));
  // rect() is measured from the pivot. With the pivot in the middle, the corner lies at minus half
  // the size.
  EXPECT_EQ(fill->rect(), (CanvasRect{-190, -290, 380, 580}));
}

TEST_F(UiTest, ScaleShrinksAroundThePivotWithTheChildren) {
  GameObject* canvas = NewCanvas();
  UiRect* panel = CreateUiObject("panel", canvas->transform(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 400}));
  UiRect* child = CreateUiObject("child", panel->transform(), {{0, 0}, {0, 0}, {0, 0}, {100, 100}, {0, 0}});
  panel->transform().SetLocalScale({0.5f, 0.5f, 0});  // a zero depth scale, as UI animations write it
  EXPECT_EQ(panel->canvasRect(), (CanvasRect{440, 980, 200, 200}));
  EXPECT_EQ(child->canvasRect(), (CanvasRect{440, 980, 50, 50}));
  // A zero depth scale leaves the full matrix without an inverse, yet the point test still has to
  // work in the plane of the canvas.
  EXPECT_TRUE(child->ContainsCanvasPoint({460, 1000}));
  EXPECT_FALSE(child->ContainsCanvasPoint({500, 1000}));
}

TEST_F(UiTest, RotationTurnsAroundThePivot) {
  GameObject* canvas = NewCanvas();
  UiRect* bar = CreateUiObject("bar", canvas->transform(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 100}));
  // A quarter turn around the centre (540, 1080) swaps the sides, so 400 x 100 becomes 100 x 400
  // with its corner at (490, 880). The comparisons allow for rounding in the rotation.
  bar->transform().SetLocalRotation(Quat::FromZ(90));
  CanvasRect r = bar->canvasRect();
  EXPECT_NEAR(r.x, 490, 1e-3);
  EXPECT_NEAR(r.y, 880, 1e-3);
  EXPECT_NEAR(r.w, 100, 1e-3);
  EXPECT_NEAR(r.h, 400, 1e-3);
  // This point is inside only once the bar is turned, and the next one only if it were not. A test
  // against the unrotated rectangle would fail both.
  EXPECT_TRUE(bar->ContainsCanvasPoint({540, 1250}));
  EXPECT_FALSE(bar->ContainsCanvasPoint({700, 1080}));
}

TEST_F(UiTest, WorldPositionsOfUiObjectsAreCanvasPoints) {
  GameObject* canvas = NewCanvas();
  UiRect* rt = CreateUiObject("r", canvas->transform(), UiPlacement::At({1, 0}, {-100, 200}, {50, 50}));
  Step();
  EXPECT_EQ(canvas->transform().position(), (Vec3{540, 1080, 0}));
  // The anchor is the lower right corner (1080, 0), and the offset of (-100, 200) leads to (980,
  // 200).
  EXPECT_EQ(rt->transform().position(), (Vec3{980, 200, 0}));
  EXPECT_EQ(rt->canvasPosition(), (Vec2{980, 200}));
}

TEST_F(UiTest, MovingTheTransformMovesTheRectangle) {
  GameObject* canvas = NewCanvas();
  UiRect* rt = CreateUiObject("r", canvas->transform(), UiPlacement::At({0.5f, 0.5f}, {0, 0}, {100, 100}));
  Step();
  rt->transform().SetPosition({100, 300, 0});
  EXPECT_EQ(rt->canvasPosition(), (Vec2{100, 300}));
  // The offset is counted from the anchor at (540, 1080): 100 - 540 = -440 and 300 - 1080 = -780.
  EXPECT_EQ(rt->offset, (Vec2{-440, -780}));
  rt->offset = {0, 100};  // and the anchored position moves the Transform
  Step();
  EXPECT_EQ(rt->transform().position(), (Vec3{540, 1180, 0}));
}

TEST_F(UiTest, SetSizeKeepsTheAnchors) {
  GameObject* canvas = NewCanvas();
  UiRect* rt = CreateUiObject("r", canvas->transform(), {{0, 0}, {0.5f, 0}, {0, 0}, {0, 100}, {0.5f, 0.5f}});
  rt->SetSize({600, 120});
  // The anchors already span half the canvas, 540, so a width of 600 needs only 60 more. They do
  // not stretch in y, so the height is stored whole.
  EXPECT_EQ(rt->size, (Vec2{60, 120}));
  EXPECT_EQ(rt->frameSize(), (Vec2{600, 120}));
}

TEST_F(UiTest, DetachedRectanglesAreNotOnTheCanvas) {
  GameObject* plain = engine.CreateObject("plain");
  UiRect* rt = CreateUiObject("r", plain->transform(), UiPlacement::Fill());
  // The parent has no canvas above it, so the rectangle has a size but no place on the canvas.
  EXPECT_FALSE(rt->Frame().onCanvas);
  EXPECT_EQ(rt->frameSize(), kCanvasSize);  // still laid out, against a canvas-sized space
}

} // namespace
} // namespace tf::test
