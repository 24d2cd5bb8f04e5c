// The autoplay bot's choice of where to go.
#include <cmath>

#include <gtest/gtest.h>

#include "levels/bot_planner.h"

namespace tf {
namespace {

// Each test places the tank in one small field, adds bullets, pickups, targets or rams, and checks
// the point Choose returns, or asks PickPickup and Danger directly. Field sets the band the tank
// may move in, y from -12 to -6, and leaves the other lists for the test to fill.
BotView Field(Vec2 tank) {
  BotView v;
  v.tank = tank;
  v.halfWidth = 7;
  v.bottom = -12;
  v.top = -6;
  return v;
}

TEST(BotPlanner, StaysPutWhenNothingHappens) {
  BotView v = Field({0, -9});
  Vec2 p = BotPlanner{}.Choose(v);
  EXPECT_NEAR(p.x, 0, 0.01f);
  EXPECT_NEAR(p.y, -9, 0.01f);
}

// The bullet starts 4 units above the tank and falls at 8 units a second, so it arrives in half a
// second; the chosen x must lie beyond its 1.3 radius.
TEST(BotPlanner, StepsAsideFromABulletComingStraightDown) {
  BotView v = Field({0, -9});
  v.bullets.push_back({{0, -5}, {0, -8}, 1.3f});
  Vec2 p = BotPlanner{}.Choose(v);
  EXPECT_GT(std::fabs(p.x), 1.3f);
}

TEST(BotPlanner, GoesForAPickupWhenNothingThreatens) {
  BotView v = Field({0, -9});
  v.pickups.push_back({4, -2});  // above the band: the tank waits under it at the band's top
  Vec2 p = BotPlanner{}.Choose(v);
  EXPECT_NEAR(p.x, 4, 0.01f);
  EXPECT_NEAR(p.y, -6, 0.6f);
}

TEST(BotPlanner, LeavesAPickupAloneWhileABulletComes) {
  BotView v = Field({0, -9});
  v.pickups.push_back({4, -2});
  v.bullets.push_back({{-5, -3}, {0, -8}, 1.3f});
  EXPECT_FALSE(BotPlanner{}.PickPickup(v).has_value());
  // Without the bullet, only distance can hold the pickup back: it lies 17 units above the tank.
  v.bullets.clear();
  v.pickups = {{4, 8}};  // far up the field: not yet
  EXPECT_FALSE(BotPlanner{}.PickPickup(v).has_value());
}

TEST(BotPlanner, IgnoresABulletThatPassesWide) {
  BotView v = Field({0, -9});
  v.bullets.push_back({{5, -5}, {0, -8}, 1.3f});
  Vec2 p = BotPlanner{}.Choose(v);
  EXPECT_NEAR(p.x, 0, 0.01f);
}

TEST(BotPlanner, GoesUnderTheLowestEnemyAhead) {
  BotView v = Field({0, -9});
  v.targets.push_back({{4, 8}, {0, -4}, 60});
  v.targets.push_back({{-3, 12}, {0, -4}, 60});
  v.targets.push_back({{6, -11}, {0, -4}, 60});  // already behind the tank
  Vec2 p = BotPlanner{}.Choose(v);
  EXPECT_NEAR(p.x, 4, 0.6f);
}

// The target sits where the ram is, so lining up to shoot pulls the tank into the ram's path and
// clearance has to win.
TEST(BotPlanner, KeepsClearOfARammingEnemy) {
  BotView v = Field({0, -9});
  BotThreat ram{{0, -6}, {0, -6}, 2.6f};
  v.rams.push_back(ram);
  v.targets.push_back({{0, -6}, {0, -6}, 60});
  BotPlanner planner;
  Vec2 p = planner.Choose(v);
  EXPECT_EQ(planner.Danger(ram, p, planner.ramHorizon), 0) << p.x << ", " << p.y;
  EXPECT_GT(planner.Danger(ram, v.tank, planner.ramHorizon), 0);  // staying would have been hit
}

TEST(BotPlanner, DangerIsZeroOutsideTheRadiusAndGrowsInside) {
  BotPlanner planner;
  EXPECT_EQ(planner.Danger({{3, 0}, {0, -5}, 1}, {0, -5}), 0);
  EXPECT_GT(planner.Danger({{0.2f, 0}, {0, -5}, 1}, {0, -5}), planner.Danger({{0.8f, 0}, {0, -5}, 1}, {0, -5}));
  EXPECT_EQ(planner.Danger({{0, -10}, {0, -5}, 1}, {0, -5}), 0);  // moving away, already past
}

} // namespace
} // namespace tf
