// The water surface: the grid it builds, the wave's displacement, crests travelling with time,
// rest positions that never drift, water away from the origin waving in place, and bobbing objects.
#include <cmath>
#include <functional>

#include "runtime/core/engine.h"
#include "runtime/core/transform.h"
#include "runtime/render/mesh.h"
#include "support/engine_harness.h"
#include "widgets/water.h"

namespace tf::test {
namespace {

class WaterTest : public EngineTest {
protected:
  Water* MakeWater(Vec3 at = {}, Quat rotation = Quat::Identity(), std::function<void(Water&)> configure = {}) {
    GameObject* o = engine.CreateObject("water");
    o->SetShown(false);
    o->transform().SetPosition(at);
    o->transform().SetRotation(rotation);
    Water* w = o->AddComponent<Water>();
    w->waveMoveDirection = {0, 1};
    if (configure) configure(*w);
    o->SetShown(true);
    return w;
  }
  static void ExpectNear(Vec3 a, Vec3 b, float tolerance = 1e-4f) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
  }
};

TEST_F(WaterTest, TheDefaultGridHas121VerticesOneUnitApartAnd600Indices) {
  Water* w = MakeWater();
  const Mesh& m = *w->mesh();
  ASSERT_EQ(m.vertices.size(), 121u);
  EXPECT_EQ(m.triangles.size(), 600u);
  EXPECT_EQ(m.uv.front(), (Vec2{0, 0}));
  EXPECT_EQ(m.uv.back(), (Vec2{1, 1}));
  ExpectNear(w->vertices[0], {-5, 0, -5});
  ExpectNear(w->vertices[1], {-4, 0, -5});
  ExpectNear(w->vertices[11], {-5, 0, -4});
  EXPECT_EQ(std::vector<int>(m.triangles.begin(), m.triangles.begin() + 6), (std::vector<int>{1, 0, 12, 0, 11, 12}));
  EXPECT_TRUE(m.Problem().empty());
  EXPECT_TRUE(w->gameObject().GetComponent<MeshDrawer>()) << "a renderer of its own when there was none";
}

TEST_F(WaterTest, TheWaveRaisesAQuarterWavelengthAndLowersThreeQuarters) {
  Water* w = MakeWater();
  ExpectNear(w->ConvertPosition({0, 0, 0.25f}), {0, 1, 0.25f});
  ExpectNear(w->ConvertPosition({0, 0, 0.75f}), {0, -1, 0.75f});
  ExpectNear(w->ConvertPosition({3, 0, 0}), {3, 0, 0});
}

TEST_F(WaterTest, WithTheDefaultsTheWholePlaneRisesAndFallsTogether) {
  Water* w = MakeWater();
  Step(7);
  const Mesh& m = *w->mesh();
  const float rise = m.vertices[0].y;
  EXPECT_NE(rise, 0);
  for (const Vec3& v : m.vertices) EXPECT_NEAR(v.y, rise, 1e-3f);
}

TEST_F(WaterTest, CrestsTravelTowardDecreasingC) {
  Water* w = MakeWater();
  w->waveWidth = 4;
  w->time = 0;
  const float crestAt0 = 1;  // sin(2π c / 4) peaks at c = 1
  EXPECT_NEAR(w->ConvertPosition({0, 0, crestAt0}).y, 1, 1e-5f);
  w->time = 0.5f;
  const float crest = crestAt0 - 0.5f * 4 / (2 * kPi);
  EXPECT_NEAR(w->ConvertPosition({0, 0, crest}).y, 1, 1e-5f);
}

TEST_F(WaterTest, TheRestPositionsNeverDrift) {
  Water* w = MakeWater({}, Quat::Identity(), [](Water& water) {
    water.waveWidth = 3.3f;
    water.time = 0;
  });
  const std::vector<Vec3> rest = w->vertices;
  Step(1, 0);  // time stays 0
  const std::vector<Vec3> first = w->mesh()->vertices;
  Step(50);
  EXPECT_EQ(w->vertices, rest);
  w->time = 0;
  Step(1, 0);
  ASSERT_EQ(w->mesh()->vertices.size(), first.size());
  for (size_t k = 0; k < first.size(); ++k) ExpectNear(w->mesh()->vertices[k], first[k]);
}

TEST_F(WaterTest, WaterAwayFromTheOriginWavesInPlace) {
  // A river on a ground tile far from the origin, tilted back as the levels show it.
  const Vec3 at{30, 40, 0};
  const Quat tilt = Quat::Euler(-60, 0, 0);
  Water* w = MakeWater(at, tilt, [](Water& water) { water.waveHeight = 0; });
  // The grid is built around the object, in its own units.
  ExpectNear(w->vertices[60], {0, 0, 0});
  Step(3);
  for (size_t k = 0; k < w->vertices.size(); ++k) ExpectNear(w->mesh()->vertices[k], w->vertices[k]);
  const Water::Directions d = w->WaveDirections();
  // The direction is turned by the object, not moved by it.
  ExpectNear(d.forward, (tilt * Vec3{0, 0, 1}).Normalized());
  ExpectNear(d.up, tilt * Vec3{0, 1, 0});
}

TEST_F(WaterTest, ABobbingObjectIsBackAtItsHeightWhereverTheWaveCrossesZero) {
  GameObject* boat = engine.CreateObject("boat");
  boat->transform().SetPosition({2, 0, 0.5f});
  Water* w = MakeWater({}, Quat::Identity(), [&](Water& water) {
    water.effectedObjects = {Ref<GameObject>(boat)};
    water.waveMoveSpeed = kPi;  // half a turn a second
  });
  ASSERT_EQ(w->oldPos.size(), 1u);
  // At c = 0.5 the phase is time + π: zero whenever time is a whole multiple of π.
  StepSeconds(0.25f);
  EXPECT_GT(std::fabs(boat->transform().position().y), 0.1f);
  w->time = kPi;
  Step(1, 0);
  ExpectNear(boat->transform().position(), {2, 0, 0.5f});
}

} // namespace
} // namespace tf::test
