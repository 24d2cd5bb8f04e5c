// Supporter tanks and followers: driving to their place, showing with the tank, smoke below a
// fifth of the health.
#include <gtest/gtest.h>

#include "player/parent_follower.h"
#include "player/supporter_tank.h"
#include "player_test_support.h"

namespace tf::test {
namespace {

// Covers objects that accompany another one: supporter tanks, the smoke on a damaged tank and
// followers that leave their parent. The driving and smoke rules are tested as plain functions,
// the rest on the engine. Components that read their parent or target on starting are added while
// their object is hidden, and showing it starts them with everything in place.
class FollowersTest : public PlayerTest {};

TEST_F(FollowersTest, ASupporterTenUnitsAwayArrivesInOneAndAQuarterSeconds) {
  Vec2 at{0, 0};
  int steps = 0;
  const float step = 5 * 1.6f * 0.02f;  // moveSpeed × the global factor × the physics step
  // DriveStep returns its input once the target is less than a step away, which ends the loop; the
  // limit of 1000 keeps a fault from running forever. With 0.16 units a step, 62 steps reach 9.92
  // and the last 0.08 is not driven.
  for (Vec2 next = SupporterTank::DriveStep(at, {0, 10}, step); next.y != at.y && steps < 1000;
       next = SupporterTank::DriveStep(at, {0, 10}, step)) {
    at = next;
    ++steps;
  }
  EXPECT_NEAR(at.y, 10, 0.16f);
  EXPECT_NEAR(steps, 62, 1);  // 1.25 s of 0.02 s steps
  EXPECT_EQ(SupporterTank::DriveStep({0, 9.9f}, {0, 10}, step).y, 9.9f);  // within a step: rests
}

TEST_F(FollowersTest, SmokeShowsOnlyBelowAFifthOfTheHealth) {
  struct Case {
    int32_t current, max;
    bool smoke;
  };
  // 20 of 100 is exactly a fifth and does not smoke yet; 19 does.
  for (const Case& c : {Case{20, 100, false}, Case{19, 100, true}, Case{0, 100, true}, Case{100, 100, false}})
    EXPECT_EQ(PlayerSmoke::BadlyDamaged(c.current, c.max), c.smoke) << c.current;
}

TEST_F(FollowersTest, AFollowerLeavesItsParentAndFollowsItAsItsChild) {
  GameObject* parent = engine.CreateObject("parent");
  parent->transform().SetLocalScale({2, 2, 2});
  GameObject* child = engine.CreateObject("beam");
  child->SetShown(false);
  child->transform().SetParent(&parent->transform(), false);
  child->transform().SetLocalPosition({1, 0, 0});
  child->AddComponent<ParentFollower>();
  child->SetShown(true);
  EXPECT_EQ(child->transform().parent(), nullptr);
  parent->transform().SetPosition({3, 4, 0});
  Step();
  // The local offset of 1 under a parent scaled by 2 is 2 units in the world, so the follower
  // stands at 3 + 2 = 5. It keeps that distance although it is no longer a child.
  EXPECT_NEAR(child->transform().position().x, 5, 1e-4f);
  EXPECT_NEAR(child->transform().position().y, 4, 1e-4f);
  // Hiding no longer passes down by itself after the follower has left, so the follower has to
  // copy it.
  parent->SetShown(false);
  Step();
  EXPECT_FALSE(child->shown());
  parent->SetShown(true);
  Step();
  EXPECT_TRUE(child->shown());
}

TEST_F(FollowersTest, ASupporterHidesWithTheTankAndLeavesAfterItsLifetime) {
  Player* tank = SpawnTank();
  GameObject* o = engine.CreateObject("supporter");
  o->SetShown(false);
  auto* s = o->AddComponent<SupporterTank>();
  s->lifeTime = 2;
  s->target = &tank->transform();
  o->SetShown(true);
  Step();
  tank->gameObject().SetShown(false);
  Step();
  EXPECT_FALSE(o->shown());
  tank->gameObject().SetShown(true);
  Step();
  EXPECT_TRUE(o->shown());
  run.SetTimelinePaused(true);  // its lifetime runs on the run's timeline
  // Longer than the lifetime of 2 s, yet the supporter stays, because a paused timeline does not
  // use up its life. The 2.1 s after the pause do.
  StepSeconds(3);
  EXPECT_FALSE(o->IsBeingDestroyed());
  run.SetTimelinePaused(false);
  StepSeconds(2.1f);
  EXPECT_TRUE(engine.FindAll<SupporterTank>().empty());
}

TEST_F(FollowersTest, ATankCreatesItsDefaultSupportersWhereItsSpawnPointsAre) {
  GameObject* t = TankTemplate();
  GameObject* point = engine.CreateObject("Left Point");
  point->transform().SetParent(&t->transform(), false);
  point->transform().SetLocalPosition({-2, -1, 0});
  GameObject* supporter = engine.CreateTemplate("supporter");
  supporter->AddComponent<SupporterTank>();
  auto* p = t->GetComponent<Player>();
  p->enableDefaultSupporter = true;
  p->supporterSpawnPoints = {&point->transform()};
  p->defaultSupporterTemplates = {supporter};
  Player* tank = SpawnTank(t, {1, -8});
  std::vector<SupporterTank*> supporters = engine.FindAll<SupporterTank>();
  ASSERT_EQ(supporters.size(), 1u);
  EXPECT_EQ(supporters[0]->target.Get(), &tank->transform());
  // The offset is the spawn point's place relative to the tank, not in the world, where the point
  // lies at (-1, -9) for a tank at (1, -8).
  EXPECT_NEAR(supporters[0]->offset.x, -2, 1e-4f);
  EXPECT_NEAR(supporters[0]->offset.y, -1, 1e-4f);
}

} // namespace
} // namespace tf::test
