// Paths: closed loops of cubic segments, the walker's roll-over and wrap rules, and riding a path.
#include <cmath>
#include <limits>

#include "enemies/bezier_curve.h"
#include "enemies/curve_movement.h"
#include "runtime/core/transform.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

// Builds small curves from points and handles, sets the walker's percentage or current point, and
// compares the position with cubic Bezier values worked out by hand. Percentages outside 0..1 move
// the walker to another segment, and the current point is kept within the list. Each point and
// handle is an object of its own, so a test can move one after the curve is built.
class BezierCurveTest : public EngineTest {
protected:
  Transform* Point(Vec3 at) {
    GameObject* o = engine.CreateObject("point");
    o->transform().SetPosition(at);
    return &o->transform();
  }
  /// A curve through `points` with a handle each (pairs: point, handle).
  BezierCurve* MakeCurve(std::initializer_list<std::pair<Vec3, Vec3>> points) {
    GameObject* o = engine.CreateObject("curve");
    // The object stays hidden until the list is full, so the curve is not run half built.
    o->SetShown(false);
    auto* c = o->AddComponent<BezierCurve>();
    for (auto [p, h] : points) c->controlPoints.push_back({Point(p), Point(h)});
    o->SetShown(true);
    return c;
  }
  static void ExpectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-5f);
    EXPECT_NEAR(a.y, b.y, 1e-5f);
    EXPECT_NEAR(a.z, b.z, 1e-5f);
  }
};

TEST_F(BezierCurveTest, TwoPointsMakeALoopThatIsSmoothAtBothPoints) {
  BezierCurve* c = MakeCurve({{{0, 0, 0}, {1, 0, 0}}, {{0, 2, 0}, {1, 2, 0}}});
  c->SetPercentage(0.5f);
  // Segment 0 -> 1 takes both handles as they stand: x = (3·1 + 3·1) / 8 = 0.75 and y = (3·2 + 2)
  // / 8 = 1.
  ExpectNear(c->CurrentPosition(), {0.75f, 1, 0});
  c->SetPercentage(1.5f);
  EXPECT_EQ(c->CurrentPoint(), 1);
  EXPECT_FLOAT_EQ(c->Percentage(), 0.5f);
  // The way back takes both handles mirrored through their points, (-1, 2) and (-1, 0), so x = -6
  // / 8. Mirroring keeps the direction the same on both sides of a point.
  ExpectNear(c->CurrentPosition(), {-0.75f, 1, 0});
  // The ends of the segments meet.
  c->SetPercentage(1);
  ExpectNear(c->CurrentPosition(), {0, 0, 0});
}

TEST_F(BezierCurveTest, RollingPastTheEndContinuesOnTheSegmentThatStartsOnePointEarlier) {
  BezierCurve* c = MakeCurve({{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {5, 0, 0}}, {{2, 4, 0}, {3, 4, 0}}});
  c->SetPercentage(1.25f);
  EXPECT_EQ(c->CurrentPoint(), 2) << "segment 2 -> 0, from the last point";
  EXPECT_FLOAT_EQ(c->Percentage(), 0.25f);
  // Going below 0 steps the other way: from point 2 to 3, which wraps to 0, with -0.25 + 1 = 0.75.
  c->SetPercentage(-0.25f);
  EXPECT_EQ(c->CurrentPoint(), 0);
  EXPECT_FLOAT_EQ(c->Percentage(), 0.75f);
  // -2.5 + 3 = 0.5, and three steps in a loop of three points end where they began.
  c->SetPercentage(-2.5f);  // three steps later
  EXPECT_EQ(c->CurrentPoint(), 0);
  EXPECT_FLOAT_EQ(c->Percentage(), 0.5f);
}

TEST_F(BezierCurveTest, CurrentPointWraps) {
  // Negative values wrap too: -4 + 2·3 = 2, where C++'s % alone would give -1.
  struct Case { int32_t written, stored; } cases[] = {{-4, 2}, {-1, 2}, {3, 0}, {7, 1}, {2, 2}};
  BezierCurve* c = MakeCurve({{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {5, 0, 0}}, {{2, 4, 0}, {3, 4, 0}}});
  for (const Case& k : cases) {
    c->SetCurrentPoint(k.written);
    EXPECT_EQ(c->CurrentPoint(), k.stored) << k.written;
  }
}

TEST_F(BezierCurveTest, HugeAndInvalidPercentagesNeitherHangNorBreakTheWalker) {
  BezierCurve* c = MakeCurve({{{0, 0, 0}, {1, 0, 0}}, {{4, 0, 0}, {5, 0, 0}}, {{2, 4, 0}, {3, 4, 0}}});
  // 3e9 does not fit in an int32_t, and floats of that size are 256 apart, so no exact fraction is
  // left; the test asks just for values in range.
  c->SetPercentage(3e9f);
  EXPECT_GE(c->Percentage(), 0);
  EXPECT_LE(c->Percentage(), 1);
  EXPECT_GE(c->CurrentPoint(), 0);
  EXPECT_LT(c->CurrentPoint(), 3);
  c->SetPercentage(0.25f);
  // Values that are not finite leave the walker where it was.
  c->SetPercentage(std::numeric_limits<float>::quiet_NaN());
  EXPECT_FLOAT_EQ(c->Percentage(), 0.25f);
  c->SetPercentage(-std::numeric_limits<float>::infinity());
  EXPECT_FLOAT_EQ(c->Percentage(), 0.25f);
}

TEST_F(BezierCurveTest, PointsAreReadLiveAndOnePointIsALoopOntoItself) {
  BezierCurve* c = MakeCurve({{{1, 1, 0}, {2, 1, 0}}});
  c->SetPercentage(0.5f);
  // Mirrored handles: P1 = (0, 1), P2 = (0, 1), so the loop bulges left of the point.
  ExpectNear(c->CurrentPosition(), {0.25f, 1, 0});
  c->controlPoints[0].handle->SetPosition({1, 3, 0});
  // The mirrored handle is now (1, -1), so y = (1 - 3 - 3 + 1) / 8 = -0.5.
  ExpectNear(c->CurrentPosition(), {1, -0.5f, 0});
}

TEST_F(BezierCurveTest, ARiderFollowsThePathAndFacesAlongIt) {
  BezierCurve* c = MakeCurve({{{0, 0, 0}, {0, 1, 0}}, {{0, 4, 0}, {0, 3, 0}}});
  GameObject* rider = engine.CreateObject("rider");
  auto* move = rider->AddComponent<CurveMovement>();
  move->curve = c;
  move->speed = 0.5f;
  move->Advance(0.2f);  // to t = 0, then on to t = 0.1 of the straight segment 0 -> 1
  ExpectNear(rider->transform().position(), {0, 0, 0});
  ExpectNear(rider->transform().up(), {0, 1, 0});
  // A quarter turn to the left: up goes from (0, 1) to (-1, 0), while the path stays the same.
  move->angleOffset = 90;
  move->Advance(0.2f);
  ExpectNear(rider->transform().position(), c->controlPoints[0].point->position() +
                                                 (Vec3{0, 0.328f, 0}));  // y at t = 0.1: 3·0.1·0.9²·1 + 3·0.1²·0.9·3 + 0.1³·4
  ExpectNear(rider->transform().up(), {-1, 0, 0});
  move->speed = 0;
  Quat before = rider->transform().rotation();
  move->Advance(0.2f);
  EXPECT_EQ(rider->transform().rotation(), before) << "standing still keeps the heading";
}

} // namespace
} // namespace tf::test
