/*
 * Checks the geometry under the physics: whether two placed shapes overlap, how far and which way
 * to push them apart, and where a ray meets one. Small builders describe a circle, box or capsule,
 * and Place turns the description into a world shape from a position, an angle and a scale. The
 * overlap and ray tests run over tables whose row names are printed on failure, while the
 * placement and penetration tests work through single cases. The expected numbers follow by hand
 * from the sizes given.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "runtime/physics/narrow_phase.h"

namespace tf {
namespace {

// Takes degrees for readable tables and converts them, since b2Transform::Set expects radians.
WorldShape Place(ShapeDesc desc, b2Vec2 at, float degrees = 0, b2Vec2 scale = b2Vec2(1, 1)) {
  b2Transform pose;
  pose.Set(at, degrees * kDegToRad);
  return MakeWorldShape(desc, pose, scale);
}
ShapeDesc Circle(float r) { return {.kind = ShapeKind::Circle, .radius = r}; }
ShapeDesc Box(float w, float h) { return {.kind = ShapeKind::Box, .size = {w, h}}; }
ShapeDesc Capsule(float w, float h, bool horizontal = false) {
  return {.kind = ShapeKind::Capsule, .size = {w, h}, .horizontal = horizontal};
}

struct OverlapCase {
  const char* name;
  WorldShape a, b;
  bool overlaps;
};

TEST(NarrowPhase, OverlapTable) {
  // Shapes that just touch do not overlap. Several rows would come out wrong with bounding boxes:
  // the circle at (1.4, 1.4) is 0.57 from the corner at (1, 1), more than its radius of 0.5. The
  // boxes turned by 45 degrees are 1.56 apart along the diagonal, where each reaches just 0.5,
  // though their bounds overlap.
  const OverlapCase cases[] = {
      {"circles apart", Place(Circle(0.5f), {0, 0}), Place(Circle(0.5f), {1.01f, 0}), false},
      {"circles overlapping", Place(Circle(0.5f), {0, 0}), Place(Circle(0.5f), {0.99f, 0}), true},
      {"circles touching", Place(Circle(0.5f), {0, 0}), Place(Circle(0.5f), {1, 0}), false},
      {"circle inside box", Place(Circle(0.1f), {0, 0}), Place(Box(2, 2), {0, 0}), true},
      {"circle near box corner", Place(Circle(0.5f), {1.4f, 1.4f}), Place(Box(2, 2), {0, 0}), false},
      {"circle at box side", Place(Circle(0.5f), {1.45f, 0}), Place(Box(2, 2), {0, 0}), true},
      {"circle near turned box", Place(Circle(0.2f), {1.2f, 0}), Place(Box(2, 2), {0, 0}, 45), true},
      {"boxes apart", Place(Box(1, 1), {0, 0}), Place(Box(1, 1), {1.1f, 0}), false},
      {"boxes overlapping", Place(Box(1, 1), {0, 0}), Place(Box(1, 1), {0.9f, 0.9f}), true},
      {"turned boxes apart on a diagonal", Place(Box(1, 1), {0, 0}, 45), Place(Box(1, 1), {1.1f, 1.1f}, 45), false},
      {"box corner into turned box", Place(Box(1, 1), {0, 0}), Place(Box(1, 1), {1.15f, 0}, 45), true},
      {"vertical capsule end above circle", Place(Capsule(1, 3), {0, 0}), Place(Circle(0.5f), {0, 1.9f}), true},
      {"vertical capsule side misses", Place(Capsule(1, 3), {0, 0}), Place(Circle(0.5f), {1.1f, 0}), false},
      {"horizontal capsule reaches sideways", Place(Capsule(3, 1, true), {0, 0}), Place(Circle(0.5f), {1.9f, 0}), true},
      {"capsule round end misses box corner", Place(Capsule(1, 3), {0, 0}), Place(Box(1, 1), {0.9f, 1.9f}), false},
      {"capsule crossing capsule", Place(Capsule(0.2f, 4), {0, 0}), Place(Capsule(0.2f, 4, true), {0, 0}), true},
      {"capsule beside box", Place(Capsule(1, 3), {0, 0}), Place(Box(1, 1), {0.95f, 0}), true},
  };
  for (const OverlapCase& c : cases) {
    EXPECT_EQ(Overlaps(c.a, c.b), c.overlaps) << c.name;
    // Each pair is tried both ways round, because the answer must not depend on which shape comes
    // first.
    EXPECT_EQ(Overlaps(c.b, c.a), c.overlaps) << c.name << " (swapped)";
  }
}

TEST(NarrowPhase, ScaleAndOffsetPlaceTheShape) {
  // Offset (1, 0) on an object turned by 90 degrees and scaled by 2 puts the centre at (0, 2).
  ShapeDesc box = Box(1, 1);
  box.offset = {1, 0};
  const WorldShape w = Place(box, {0, 0}, 90, b2Vec2(2, 2));
  EXPECT_NEAR(w.center.x, 0, 1e-5f);
  EXPECT_NEAR(w.center.y, 2, 1e-5f);
  EXPECT_NEAR(w.half.x, 1, 1e-6f);
  // A circle takes the larger scale; a mirrored scale mirrors the offset, not the size.
  ShapeDesc circle = Circle(0.5f);
  circle.offset = {1, 0};
  const WorldShape c = Place(circle, {0, 0}, 0, b2Vec2(-1, 3));
  EXPECT_NEAR(c.center.x, -1, 1e-6f);
  EXPECT_NEAR(c.radius, 1.5f, 1e-6f);
  // A capsule lower than it is wide is a circle.
  const WorldShape round = Place(Capsule(2, 1), {0, 0});
  // The width gives the radius, 2 / 2 = 1. The straight part would come out negative for a height
  // of 1 and has to stop at 0.
  EXPECT_EQ(round.half.x, 0);
  EXPECT_NEAR(round.radius, 1, 1e-6f);
}

TEST(NarrowPhase, PenetrationPointsFromBToA) {
  Penetration p;
  // A circle sunk 0.2 into the top of a box is pushed up by 0.2.
  ASSERT_TRUE(FindPenetration(Place(Circle(0.5f), {0, 1.3f}), Place(Box(2, 2), {0, 0}), p));
  // The circle's centre is 0.3 above the top face at y = 1, so 0.5 - 0.3 = 0.2 of it is inside.
  EXPECT_NEAR(p.normal.x, 0, 1e-5f);
  EXPECT_NEAR(p.normal.y, 1, 1e-5f);
  EXPECT_NEAR(p.depth, 0.2f, 1e-5f);
  // Centre inside the box: the way out is through the nearest face (right, 0.1 away).
  ASSERT_TRUE(FindPenetration(Place(Circle(0.5f), {0.9f, 0.2f}), Place(Box(2, 2), {0, 0}), p));
  EXPECT_NEAR(p.normal.x, 1, 1e-5f);
  // The way out is the 0.1 to the face plus the whole radius of 0.5.
  EXPECT_NEAR(p.depth, 0.6f, 1e-5f);
  // Boxes overlapping more in y than in x separate along x.
  ASSERT_TRUE(FindPenetration(Place(Box(1, 1), {-0.8f, 0.1f}), Place(Box(1, 1), {0, 0}), p));
  EXPECT_NEAR(p.normal.x, -1, 1e-5f);
  // The overlap is 1 - 0.8 = 0.2 in x and 1 - 0.1 = 0.9 in y. The smaller one wins, and the normal
  // points left because the first box lies on that side.
  EXPECT_NEAR(p.depth, 0.2f, 1e-5f);
  EXPECT_FALSE(FindPenetration(Place(Box(1, 1), {-1.2f, 0}), Place(Box(1, 1), {0, 0}), p));
}

struct RayCase {
  const char* name;
  WorldShape shape;
  b2Vec2 origin, direction;
  bool hit;
  float distance;
  b2Vec2 normal;
};

TEST(NarrowPhase, RayCastTable) {
  // Distances run to the surface: the capsule's lower end is at 10 - 1.5 = 8.5 and its side at 3 -
  // 0.5 = 2.5. A ray that starts inside hits at distance 0 with a normal against its direction. In
  // the rows that miss, the distance and normal are fillers.
  const RayCase cases[] = {
      {"box from below", Place(Box(2, 2), {0, 5}), {0, 0}, {0, 1}, true, 4, {0, -1}},
      {"circle from the left", Place(Circle(1), {5, 0}), {0, 0}, {1, 0}, true, 4, {-1, 0}},
      {"capsule round end", Place(Capsule(1, 3), {0, 10}), {0, 0}, {0, 1}, true, 8.5f, {0, -1}},
      {"capsule flat side", Place(Capsule(1, 3), {3, 0}), {0, 0}, {1, 0}, true, 2.5f, {-1, 0}},
      {"far away, unlimited length", Place(Box(1, 1), {0, 1000}), {0, 0}, {0, 1}, true, 999.5f, {0, -1}},
      {"pointing away", Place(Box(2, 2), {0, 5}), {0, 0}, {0, -1}, false, 0, {0, 0}},
      {"passing beside", Place(Circle(1), {5, 1.5f}), {0, 0}, {1, 0}, false, 0, {0, 0}},
      {"starting inside", Place(Box(2, 2), {0, 0}), {0.5f, 0}, {1, 0}, true, 0, {-1, 0}},
  };
  for (const RayCase& c : cases) {
    RayHit hit;
    ASSERT_EQ(RayCast(c.shape, c.origin, c.direction, hit), c.hit) << c.name;
    // After a miss there is nothing to compare, so hit is not read.
    if (!c.hit) continue;
    EXPECT_NEAR(hit.distance, c.distance, 1e-3f) << c.name;
    EXPECT_NEAR(hit.normal.x, c.normal.x, 1e-4f) << c.name;
    EXPECT_NEAR(hit.normal.y, c.normal.y, 1e-4f) << c.name;
    // The directions in the table have length 1, so the distance along the ray leads straight to
    // the point.
    EXPECT_NEAR(hit.point.x, c.origin.x + c.direction.x * c.distance, 1e-3f) << c.name;
  }
}

} // namespace
} // namespace tf
