// Curve: Hermite segments between keys, the end values outside them.
#include <gtest/gtest.h>

#include "runtime/math/curve.h"

namespace tf::test {
namespace {

TEST(CurveTest, HoldsTheEndValuesOutsideTheKeys) {
  Curve c({{0.5f, 2}, {1, 4}});
  EXPECT_FLOAT_EQ(c.Evaluate(-3), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(0.5f), 2);
  EXPECT_FLOAT_EQ(c.Evaluate(1), 4);
  EXPECT_FLOAT_EQ(c.Evaluate(7), 4);
}

TEST(CurveTest, TwoPointsWithSmoothTangentsAreAStraightLine) {
  Curve c({{0, 0}, {2, 4}});
  for (float t : {0.25f, 0.5f, 1.0f, 1.5f}) EXPECT_NEAR(c.Evaluate(t), 2 * t, 1e-5) << t;
}

TEST(CurveTest, FlatTangentsEaseInAndOut) {
  Curve c({Keyframe{0, 0, 0, 0}, Keyframe{1, 1, 0, 0}});
  EXPECT_NEAR(c.Evaluate(0.5f), 0.5f, 1e-6);
  EXPECT_NEAR(c.Evaluate(0.25f), 0.15625f, 1e-6);  // 3s^2 - 2s^3
}

TEST(CurveTest, TangentsAreSlopesPerUnitOfTime) {
  // Over a segment 2 long, an out-tangent of 1 leaves the key at slope 1 in time units.
  Curve c({Keyframe{0, 0, 0, 1}, Keyframe{2, 0, 0, 0}});
  float h = 1e-3f;
  EXPECT_NEAR((c.Evaluate(h) - c.Evaluate(0)) / h, 1, 1e-2);
}

TEST(CurveTest, SmoothTangentsFollowTheNeighbours) {
  Curve c({{0, 1}, {0.5f, 1.2f}, {1, 1}});
  EXPECT_NEAR(c.keys()[0].outTangent, 0.4f, 1e-6);
  EXPECT_NEAR(c.keys()[1].inTangent, 0, 1e-6);
  EXPECT_NEAR(c.keys()[2].inTangent, -0.4f, 1e-6);
  EXPECT_NEAR(c.Evaluate(0.5f), 1.2f, 1e-6);
}

TEST(CurveTest, EdgeCases) {
  EXPECT_EQ(Curve().Evaluate(0.3f), 0);
  EXPECT_EQ(Curve({{1, 5}}).Evaluate(0.3f), 5);
  Curve unsorted({Keyframe{1, 1}, Keyframe{0, 0}});
  EXPECT_EQ(unsorted.keys().front().time, 0);
  Curve c;
  c.AddKey({1, 2});
  c.AddKey({0, 0});
  EXPECT_EQ(c.keys().front().time, 0);
  Curve same({Keyframe{0, 1}, Keyframe{0, 3}});  // two keys at one time: no division by zero
  EXPECT_EQ(same.Evaluate(0), 1);
  EXPECT_EQ(same.Evaluate(1), 3);
}

} // namespace
} // namespace tf::test
