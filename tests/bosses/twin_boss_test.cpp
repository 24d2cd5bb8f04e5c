// The twin boss: the castle waits for the last body, the count belongs to one run, bodies bob once
// down and swap places every ten seconds, and each shows its beam exactly during its bursts.
#include "boss_test_support.h"

namespace tf::test {
namespace {

class TwinBossTest : public BossStageTest {
protected:
  /// Two bodies under one parent, left and right of it, already at their height.
  std::pair<TwinBoss*, TwinBoss*> MakeTwins(Vec3 at = {0, 6, 0}) {
    parent = engine.CreateObject("Twins");
    parent->transform().SetPosition(at);
    auto body = [&](float x) {
      return MakeBoss<TwinBoss>(1000, at + Vec3{x, 0, 0}, [&](TwinBoss& b) {
        b.stopPos = 20;
        b.enableShooting = true;
        GameObject* beam = engine.CreateObject("beam");
        beam->transform().SetParent(&b.transform(), false);
        b.lesser = beam;
      }, &parent->transform());
    };
    return {body(-3), body(3)};
  }
  GameObject* parent = nullptr;
};

TEST_F(TwinBossTest, TheCastleIsArmedOnlyWhenTheLastBodyIsKilled) {
  MakeStage();
  auto [a, b] = MakeTwins();
  Step(2);
  EXPECT_EQ(TwinBoss::Count(), 2);
  Kill(*a);
  EXPECT_FALSE(castle->Armed());
  Kill(*b);
  EXPECT_TRUE(castle->Armed());
  EXPECT_EQ(TwinBoss::Count(), 0);
}

TEST_F(TwinBossTest, ABodyStruckByThePlayersLaserCountsAsGone) {
  MakeStage();
  auto [a, b] = MakeTwins();
  Step(2);
  Kill(*a);
  TaggedAt(b->transform().position(), tags::Lesser);
  Step(2);
  EXPECT_FALSE(b->gameObject().shown());
  EXPECT_TRUE(castle->Armed()) << "the laser kills the last body for good";
}

TEST_F(TwinBossTest, ALossDoesNotCountBodiesDownAndARepairFightsOn) {
  BossStageManagement* stage = MakeStage();
  auto [a, b] = MakeTwins();
  Step(2);
  stage->Lose();
  Step();
  EXPECT_EQ(TwinBoss::Count(), 2);
  EXPECT_FALSE(castle->Armed());
  stage->Repairadscompleted();
  Step();
  Kill(*a);
  Kill(*b);
  EXPECT_TRUE(castle->Armed());
}

TEST_F(TwinBossTest, TheCountBelongsToOneRun) {
  // A first twin stage left with both bodies alive (to the menu) ...
  MakeStage();
  MakeTwins();
  Step(2);
  EXPECT_EQ(TwinBoss::Count(), 2);
  engine.LoadSceneNow("Preload");
  // ... and a second one in the same program run can still be won.
  MakeStage();
  auto [a, b] = MakeTwins();
  Step(2);
  EXPECT_EQ(TwinBoss::Count(), 2);
  Kill(*a);
  Kill(*b);
  EXPECT_TRUE(castle->Armed());
}

TEST_F(TwinBossTest, BobsUpThenDownAtTwoUnitsPerSecond) {
  MakeStage();
  auto [a, b] = MakeTwins();
  a->swapTime = b->swapTime = 100;
  Step();
  a->movementTimer = 0;  // starts going up
  const float y0 = a->transform().position().y;
  StepSeconds(0.5f);
  EXPECT_NEAR(a->transform().position().y - y0, 1, 0.1f);
  StepSeconds(1);
  EXPECT_NEAR(a->transform().position().y - y0, 1, 0.1f) << "up 1 s, then down";
}

TEST_F(TwinBossTest, ASwapTurnsTheParentHalfATurnWhileTheBodiesKeepTheirOrientation) {
  MakeStage();
  auto [a, b] = MakeTwins();
  a->swapTime = b->swapTime = 2;
  StepSeconds(2.05f);
  EXPECT_TRUE(a->Swaping());
  const float y = a->transform().position().y;
  StepSeconds(0.5f);
  EXPECT_NEAR(std::fabs(parent->transform().rotation().ZDegrees()), 90, 12);
  EXPECT_NEAR(a->transform().rotation().ZDegrees(), 0, 1e-3f) << "each body keeps its screen orientation";
  StepSeconds(0.6f);
  EXPECT_FALSE(a->Swaping());
  EXPECT_NEAR(std::fabs(parent->transform().rotation().ZDegrees()), 180, 1e-2f);
  EXPECT_NEAR(a->transform().position().x, 3, 0.05f) << "the left body is now on the right";
  EXPECT_NEAR(b->transform().position().x, -3, 0.05f);
  (void)y;
}

TEST_F(TwinBossTest, TheBeamShowsExactlyDuringTheBursts) {
  MakeStage();
  auto [a, b] = MakeTwins();
  for (float t : {0.5f, 1.0f, 1.0f, 1.0f, 0.5f, 0.5f}) {
    StepSeconds(t);
    EXPECT_EQ(a->lesser->shown(), a->Bursting());
  }
  (void)b;
}

} // namespace
} // namespace tf::test
