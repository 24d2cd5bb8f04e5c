// The numbers of the special attacks: blade offsets, drone starts and flights, rocket rows,
// healing, supporters' strength.
#include <cmath>

#include <gtest/gtest.h>

#include "attacks/boomerange_attack.h"
#include "attacks/drones_attack.h"
#include "attacks/heal_attack.h"
#include "attacks/rockets_attack.h"
#include "attacks/support_attack.h"

namespace tf {
namespace {

// Checks the arithmetic of the attacks through static functions, with fixed inputs and no engine
// running. Expected values are worked out by hand or from the same trigonometry, and float results
// that may round are compared with a small tolerance, here for each axis. Edge inputs such as no
// blades, no speed or a single rocket stand beside the usual ones.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4f);
  EXPECT_NEAR(a.y, b.y, 1e-4f);
  EXPECT_NEAR(a.z, b.z, 1e-4f);
}

TEST(BoomerangeAttack, ThreeBladesStandTurnedBy120240And360Degrees) {
  std::vector<Vec3> offsets = BoomerangeAttack::BladeOffsets(3, 6);
  ASSERT_EQ(offsets.size(), 3u);
  // s is about 5.196 and c is -3, so the first two blades stand below the centre at (-5.196, -3)
  // and (5.196, -3).
  const float s = 6 * std::sin(120 * 3.14159265f / 180), c = 6 * std::cos(120 * 3.14159265f / 180);
  ExpectNear(offsets[0], {-s, c, 0});  // (0, 6) turned counter-clockwise by 120 degrees
  ExpectNear(offsets[1], {s, c, 0});
  ExpectNear(offsets[2], {0, 6, 0});
}

TEST(BoomerangeAttack, TwoBladesStandBelowAndAbove) {
  std::vector<Vec3> offsets = BoomerangeAttack::BladeOffsets(2, 6);
  // Two blades are 180 degrees apart and the first is already turned by one step, so it stands
  // below; the last completes the circle.
  ExpectNear(offsets[0], {0, -6, 0});
  ExpectNear(offsets[1], {0, 6, 0});
  EXPECT_TRUE(BoomerangeAttack::BladeOffsets(0, 6).empty());
}

TEST(DronesAttack, AnAimedDroneStartsWhereItMeetsTheEnemy) {
  // The drone has 10 - 3 = 7 units to cross at speed 7, which takes 1 s. The enemy sinks 2 units
  // in that time, so the drone starts at 5 - 2 = 3.
  const Vec2 start = DronesAttack::AimedStart({3, 5}, 2, 7, 10);
  EXPECT_FLOAT_EQ(start.x, 10);
  EXPECT_FLOAT_EQ(start.y, 3);
  // An enemy on the left: the drone comes from the left side.
  EXPECT_FLOAT_EQ(DronesAttack::AimedStart({-4, 0}, 0, 6, 10).x, -10);
}

TEST(DronesAttack, FlightTimes) {
  struct Case {
    float xDistance, speed, seconds;
  };
  // A flight crosses twice the distance: 2 * 10 / 8 = 2.5 s. A speed of zero or less gives 0 s
  // instead of a division.
  for (const Case& c : {Case{10, 8, 2.5f}, Case{10, 4, 5}, Case{10, 0, 0}, Case{10, -3, 0}})
    EXPECT_FLOAT_EQ(DronesAttack::FlightSeconds(c.xDistance, c.speed), c.seconds) << c.speed;
  EXPECT_FLOAT_EQ(DronesAttack::AimedStart({3, 5}, 2, 0, 10).y, 5);  // no speed: no lead, no division
}

TEST(RocketsAttack, RowsOfRockets) {
  struct Case {
    int32_t count;
    std::vector<float> xs;
  };
  // A width of 8 gives a row from -2 to 2, so seven rockets stand 4 / 6 = 0.6667 apart. A single
  // rocket has no gap to divide by and takes the left end.
  for (const Case& c : {Case{7, {-2, -1.3333f, -0.6667f, 0, 0.6667f, 1.3333f, 2}}, Case{1, {-2}}, Case{2, {-2, 2}}, Case{0, {}}}) {
    std::vector<float> xs = RocketsAttack::RocketXs(c.count, 8);
    ASSERT_EQ(xs.size(), c.xs.size()) << c.count;
    for (size_t i = 0; i < xs.size(); ++i) EXPECT_NEAR(xs[i], c.xs[i], 1e-3f) << c.count << " #" << i;
  }
}

TEST(HealAttack, RestoresAShareUpToTheMaximum) {
  struct Case {
    int32_t current, max;
    float multiplier;
    int32_t healed;
  };
  // 50 + 30 = 80, while 90 + 30 is cut to the maximum of 100. A share of 3 * 0.3 = 0.9 is rounded
  // down, so nothing is healed.
  for (const Case& c : {Case{50, 100, 0.3f, 80}, Case{90, 100, 0.3f, 100}, Case{0, 3, 0.3f, 0}, Case{10, 100, 0, 10}})
    EXPECT_EQ(HealAttack::Healed(c.current, c.max, c.multiplier), c.healed) << c.current << "/" << c.max;
}

TEST(SupportAttack, SupportersGetHalfTheTanksDamageAndHealth) {
  // 45 / 2 = 22.5 and 301 / 2 = 150.5 both lose their half.
  const SupportAttack::Strength s = SupportAttack::SupporterStrength(45, 301);
  EXPECT_EQ(s.damage, 22);
  EXPECT_EQ(s.health, 150);
}

} // namespace
} // namespace tf
