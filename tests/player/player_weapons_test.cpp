// The tank's extra weapons: boomerang blades, the electric field and the metal ball.
#include "player/metal_ball.h"
#include "player_test_support.h"

namespace tf::test {
namespace {

class WeaponsTest : public PlayerTest {};

// The tank is cloned from a template that already carries one blade, so SpawnTank's first frame
// starts the blade cycle with the blade at its rest offset of 1 on x.
class BoomerangTest : public WeaponsTest {
protected:
  BoomerangTest() {
    GameObject* t = TankTemplate();
    t->GetComponent<Player>()->bulletLevels[0].amount = 0;  // quiet gun
    GameObject* blade = engine.CreateTemplate("blade", &t->transform());
    blade->SetTag("Boomerange");
    blade->transform().SetLocalPosition({1, 0, 0});
    blade->SetShown(false);
    t->GetComponent<Player>()->boomeranges = {&blade->transform()};
    tank = SpawnTank(t, {0, -8});
    // The clone has its own blade, so it is read back from the clone; the template's blade never
    // flies.
    blade_ = tank->boomeranges[0].Get();
  }
  float BladeX() const { return blade_->position().x; }
  Player* tank;
  Transform* blade_;
};

TEST_F(BoomerangTest, BladesWaitFlyOutAndComeBack) {
  ASSERT_EQ(tank->boomerangeDirections.size(), 1u);
  EXPECT_FLOAT_EQ(tank->boomerangeDirections[0].x, 1);
  // The two steps bracket the wait: still hidden at 1.9 s, out by 2.1 s.
  StepSeconds(1.9f);
  EXPECT_FALSE(blade_->gameObject().shown());
  StepSeconds(0.2f);
  EXPECT_TRUE(blade_->gameObject().shown());
  float farthest = 0;
  for (int i = 0; i < 30; ++i) {
    Step();
    farthest = std::max(farthest, BladeX());
  }
  // The tank stands at x 0, so the blade's world x is its offset: rest at 1, plus 5 times 1, gives
  // 6.
  EXPECT_NEAR(farthest, 1 + 5, 0.4f) << "out by the range times the rest offset";
  StepSeconds(0.6f);
  EXPECT_FALSE(blade_->gameObject().shown());
  EXPECT_NEAR(BladeX(), 1, 0.4f) << "back at its rest place, up to a frame";
}

TEST_F(BoomerangTest, TheCyclePausesWithTheRun) {
  ASSERT_FALSE(run.timeline.empty());
  run.SetTimelinePaused(true);
  // Longer than the whole wait, so a cycle that ignored the pause would have brought the blade out
  // by now.
  StepSeconds(3);
  EXPECT_FALSE(blade_->gameObject().shown());
  run.SetTimelinePaused(false);
  StepSeconds(2.1f);
  EXPECT_TRUE(blade_->gameObject().shown());
}

TEST_F(BoomerangTest, FinishedEventsLeaveTheRunTimeline) {
  StepSeconds(10);
  EXPECT_EQ(run.timeline.size(), 1u) << "only the phase that is running now";
}

TEST_F(WeaponsTest, TheElectricFieldSwitchesAtRandom) {
  GameObject* t = TankTemplate();
  GameObject* field = engine.CreateTemplate("field", &t->transform());
  t->GetComponent<Player>()->electricObj = field;
  Player* tank = SpawnTank(t);
  GameObject* live = tank->electricObj.Get();
  // Only finished spans are kept; the one still running when the loop ends would look too short.
  std::vector<std::pair<bool, double>> spans;  // state and how long it lasted
  bool state = live->shown();
  double since = engine.time();
  for (int i = 0; i < 60 * 20; ++i) {
    Step();
    if (live->shown() != state) {
      spans.emplace_back(state, engine.time() - since);
      state = live->shown();
      since = engine.time();
    }
  }
  // The longest on and off pair takes 2 + 1 = 3 s, so 20 s hold at least six pairs, or 12 spans.
  ASSERT_GE(spans.size(), 8u);
  for (auto [on, seconds] : spans) {
    if (on) {
      EXPECT_GE(seconds, 1 - 0.02);
      EXPECT_LE(seconds, 2 + 0.04);
    } else {
      EXPECT_GE(seconds, 0.5 - 0.02);
      EXPECT_LE(seconds, 1 + 0.04);
    }
  }
}

TEST(SlerpPoints, InterpolatesDirectionAndLengthApart) {
  Vec3 mid = SlerpPoints({2, 0, 0}, {0, 4, 0}, 0.5f);
  // Halfway between lengths 2 and 4 is 3, and halfway between the two axes x equals y.
  EXPECT_NEAR(mid.Length(), 3, 1e-4);
  EXPECT_NEAR(mid.x, mid.y, 1e-4);
  // Fractions outside 0 to 1 are clamped: -1 gives the start, 2 the end.
  EXPECT_EQ(SlerpPoints({2, 0, 0}, {0, 4, 0}, -1), (Vec3{2, 0, 0}));
  Vec3 end = SlerpPoints({2, 0, 0}, {0, 4, 0}, 2);
  EXPECT_NEAR(end.y, 4, 1e-5);
  // Opposite directions fix no turning side, so either sign of y is accepted.
  Vec3 opposite = SlerpPoints({1, 0, 0}, {-1, 0, 0}, 0.5f);
  EXPECT_NEAR(opposite.Length(), 1, 1e-4);
  EXPECT_NEAR(std::abs(opposite.y), 1, 1e-4) << "turns within the plane";
  // A zero vector has no direction; the end's is used, with length 0.25 * 2 = 0.5.
  Vec3 fromOrigin = SlerpPoints({0, 0, 0}, {0, 2, 0}, 0.25f);
  EXPECT_NEAR(fromOrigin.y, 0.5f, 1e-5);
}

TEST_F(WeaponsTest, TheMetalBallSwingsAndTurnsOnlyAfterPassingAnEnd) {
  GameObject* root = engine.CreateObject("holder");
  GameObject* a = engine.CreateObject("a", &root->transform());
  a->transform().SetPosition({-2, 1, 0});
  GameObject* b = engine.CreateObject("b", &root->transform());
  b->transform().SetPosition({2, 1, 0});
  GameObject* ballObject = engine.CreateObject("ball", &root->transform());
  auto* ball = ballObject->AddComponent<MetalBall>();
  ball->point0 = &a->transform();
  ball->point1 = &b->transform();
  Step();
  std::vector<float> ts;
  for (int i = 0; i < 30; ++i) {
    Step(1, 0.02f);
    ts.push_back(ball->t);
  }
  float top = *std::max_element(ts.begin(), ts.end());
  EXPECT_GT(top, 1.0f);
  // The turn comes only after t passes 1, so it may overshoot by one frame's advance: 5 * 0.02 =
  // 0.1.
  EXPECT_LE(top, 1.0f + 5 * 0.02f + 1e-5f);
  EXPECT_LT(ts.back(), top) << "it swings back";
  // Both ends lie sqrt(2 * 2 + 1 * 1) from the holder at the origin; a straight path would come as
  // close as 1 midway.
  EXPECT_NEAR(ballObject->transform().position().Length(), std::sqrt(5.0f), 1e-3) << "on the arc";
}

} // namespace
} // namespace tf::test
