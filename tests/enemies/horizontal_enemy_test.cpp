// Sweeping enemies: a sweep to the mirror side at each height, while falling; pausing with the
// run; sweeps of reused and repaired clones.
#include <functional>

#include "enemies/horizontal_enemy.h"
#include "enemy_test_support.h"

namespace tf::test {
namespace {

// Lets a sweeping enemy fall through stepped frames and checks where it stands, which height it
// waits for and what it leaves on the run's timeline. Each test calls MakeRun before it makes the
// enemy, because the sweep is an event on that run's timeline. StepUntil then runs to the moment a
// sweep starts or ends, so the tests need not know the exact frame. Later tests hide, reuse or
// orphan the enemy around a sweep and check that no old state carries over.
class HorizontalEnemyTest : public EnemyKindsTest {
protected:
  /// Steps frames until `done` holds (true) or `seconds` have passed (false).
  bool StepUntil(const std::function<bool()>& done, float seconds = 10) {
    for (int i = 0; i < int(seconds * 60); ++i) {
      if (done()) return true;
      Step();
    }
    // One more check after the last step, so a condition that only the final frame made true still
    // counts.
    return done();
  }
  HorizontalEnemy* MakeSweeper(Vec3 at, std::vector<float> heights, float sweepSpeed = 8) {
    return MakeEnemy<HorizontalEnemy>(100, at, 3, [&](HorizontalEnemy& e) {
      e.movePositions = std::move(heights);
      e.horizontalSpeed = sweepSpeed;
    });
  }
  static Vec3 At(const Component& c) { return c.transform().position(); }
};

TEST_F(HorizontalEnemyTest, SweepsToTheMirrorSideAtEachHeightWhileFalling) {
  MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({4, 10, 0}, {8, 0});
  ASSERT_TRUE(StepUntil([&] { return e->Sweeping(); }));
  EXPECT_LT(At(*e).y, 8);
  EXPECT_EQ(e->currentTarget, 1);
  const float y0 = At(*e).y;
  StepSeconds(0.5f);  // half of the 1 s sweep (4 units each way at 8 units/s)
  EXPECT_NEAR(At(*e).x, 0, 0.3f);
  EXPECT_LT(At(*e).y, y0 - 2) << "the enemy keeps falling during the sweep";
  ASSERT_TRUE(StepUntil([&] { return !e->Sweeping(); }));
  Step(2);
  EXPECT_FLOAT_EQ(At(*e).x, -4);
  EXPECT_FLOAT_EQ(e->currentX, -4);
  // currentTarget moves on when a sweep starts, not when it ends: it was already 1 during the
  // first one. A value of 2 alone would therefore be met while the enemy is still crossing.
  ASSERT_TRUE(StepUntil([&] { return e->currentTarget == 2 && !e->Sweeping(); }));
  Step(2);
  EXPECT_FLOAT_EQ(At(*e).x, 4) << "the second height sweeps back";
}

TEST_F(HorizontalEnemyTest, AtTheCentreLineTheSweepTakesNoTimeAndEndsOnItsSecondStep) {
  MakeRun(false);
  // The start lies 0.05 below the height 8.1, so the first frame sets the sweep off. The mirror of
  // x 0 is 0 again, which leaves no distance to cover.
  HorizontalEnemy* e = MakeEnemy<HorizontalEnemy>(100, {0, 8.05f, 0}, 0, [](HorizontalEnemy& h) {
    h.movePositions = {8.1f};
  });
  Step();
  ASSERT_TRUE(e->Sweeping());
  EXPECT_EQ(e->currentTarget, 1);
  int steps = 0;
  // The cap of 10 ends the loop if the sweep never does, and the count check then fails instead of
  // the test hanging.
  while (e->Sweeping() && steps < 10) {
    engine.Frame(0.02f);  // one physics step per frame
    ++steps;
  }
  EXPECT_EQ(steps, 2);
  EXPECT_EQ(At(*e).x, 0);
}

TEST_F(HorizontalEnemyTest, TheSweepIsOnTheRunsTimelineUntilItEnds) {
  GameManagement* run = MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({4, 8.2f, 0}, {8});
  ASSERT_TRUE(StepUntil([&] { return e->Sweeping(); }));
  ASSERT_EQ(run->eventsOnTimeline.size(), 1u);
  // Paused with the run, the sweep holds its place.
  run->eventsOnTimeline[0]->paused = true;
  e->moving = false;
  const float x = At(*e).x;
  StepSeconds(0.5f);
  EXPECT_FLOAT_EQ(At(*e).x, x);
  run->eventsOnTimeline[0]->paused = false;
  ASSERT_TRUE(StepUntil([&] { return !e->Sweeping(); }));
  EXPECT_TRUE(run->eventsOnTimeline.empty());
  EXPECT_FLOAT_EQ(At(*e).x, -4) << "without falling the sweep moves the enemy itself";
}

TEST_F(HorizontalEnemyTest, AHiddenEnemyStopsSweepingAndAReusedOneSweepsAgainFromItsNewPlace) {
  GameManagement* run = MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({4, 8.2f, 0}, {8, 0});
  ASSERT_TRUE(StepUntil([&] { return e->Sweeping(); }));
  StepSeconds(0.3f);
  e->Die();
  EXPECT_FALSE(e->Sweeping());
  EXPECT_TRUE(run->eventsOnTimeline.empty());
  // The pool shows it again at the top, elsewhere.
  e->transform().SetPosition({-5, 14, 0});
  e->gameObject().SetShown(true);
  // Init reads the enemy's place, so the position has to be set before it. From y 14 both heights
  // are still ahead, which puts currentTarget back to 0.
  e->Init();
  EXPECT_EQ(e->currentTarget, 0);
  EXPECT_FLOAT_EQ(e->currentX, -5);
  ASSERT_TRUE(StepUntil([&] { return e->Sweeping(); }));
  ASSERT_TRUE(StepUntil([&] { return !e->Sweeping(); }));
  Step(2);
  EXPECT_FLOAT_EQ(At(*e).x, 5);
}

TEST_F(HorizontalEnemyTest, ARepairedEnemySkipsTheHeightsItHasPassed) {
  MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({3, 5, 0}, {8, 0});
  Step();
  EXPECT_TRUE(e->Sweeping()) << "on its first frame every height counts";
  e->Die();
  e->gameObject().SetShown(true);
  e->Init();
  // Init picks the first height still below the enemy: y 5 is under 8 but above 0, so index 1.
  EXPECT_EQ(e->currentTarget, 1);
  Step();
  EXPECT_FALSE(e->Sweeping());
}

TEST_F(HorizontalEnemyTest, HiddenAfterItsTimelineIsGoneItMakesNoNewOne) {
  MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({4, 8.2f, 0}, {8});
  ASSERT_TRUE(StepUntil([&] { return e->Sweeping(); }));
  Destroy(&EventManager::GetInstance().gameObject());
  Step();
  ASSERT_EQ(EventManager::TryInstance(), nullptr);
  // Hiding the enemy in mid-sweep makes it give up its event, though the manager holding that
  // event no longer exists.
  e->gameObject().SetShown(false);
  EXPECT_EQ(EventManager::TryInstance(), nullptr);
  EXPECT_EQ(engine.FindObject("Event Manager"), nullptr);
}

TEST_F(HorizontalEnemyTest, NoSweepWithoutSpeed) {
  MakeRun(false);
  HorizontalEnemy* e = MakeSweeper({4, 8.2f, 0}, {8}, 0);
  // The height is still ticked off at speed 0, but 8 units at that speed have no finite duration,
  // so no sweep may start.
  ASSERT_TRUE(StepUntil([&] { return e->currentTarget == 1; }));
  EXPECT_FALSE(e->Sweeping());
  Step(5);
  EXPECT_FLOAT_EQ(At(*e).x, 4);
}

} // namespace
} // namespace tf::test
