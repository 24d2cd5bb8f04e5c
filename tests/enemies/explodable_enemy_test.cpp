// Kamikaze enemies: the fuse follows the tank's distance; the blast hurts the tank unless its
// shield is up, shakes the camera, pays nothing and uses the blast effect for that death only.
#include "enemies/explodable_enemy.h"
#include "enemy_test_support.h"
#include "player/vibration.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Tests enemies that blow up near the tank by placing them at chosen distances and stepping once.
// They have speed 0 and do not move, so the distance stays exactly as set. Different templates for
// the ordinary death effect and the blast let a test tell from the clone's name which way the
// enemy died. The vibration counter is shared by the whole program, so tests that read it reset it
// first.
class ExplodableEnemyTest : public EnemyKindsTest {
protected:
  ExplodableEnemy* MakeKamikaze(Vec3 at) {
    return MakeEnemy<ExplodableEnemy>(60, at, 0, [&](ExplodableEnemy& e) {
      e.moving = false;
      e.dieEffect = engine.CreateTemplate("wreck");
      e.explodEffect = engine.CreateTemplate("blast");
      // Each call replaces the fixture's light, so it belongs to the kamikaze made last.
      light = engine.CreateObject("light")->AddComponent<Sprite>();
      e.fuseLight = light;
    });
  }
  int TankHealth(GameManagement& run) { return Health(*run.User()); }

  Sprite* light = nullptr;
};

TEST_F(ExplodableEnemyTest, TheFuseFollowsTheDistanceToTheTank) {
  // The fuse is the squared distance scaled between 3 and 10 units and held at 1 beyond that. At
  // 6.5 it is (42.25 - 9) / 91 ≈ 0.365, so the light's alpha is about 0.635.
  struct Case { float distance; float fuse; } cases[] = {
      {12, 1}, {10, 1}, {6.5f, (6.5f * 6.5f - 9) / (100 - 9)}, {3.2f, (3.2f * 3.2f - 9) / (100 - 9)}};
  GameManagement* run = MakeRun(true, {0, -8, 0});
  for (const Case& c : cases) {
    ExplodableEnemy* e = MakeKamikaze({0, -8 + c.distance, 0});
    Step();
    EXPECT_NEAR(e->Fuse(), c.fuse, 1e-5f) << c.distance;
    EXPECT_NEAR(light->color.a, 1 - c.fuse, 1e-5f) << "the light glows as the fuse burns down";
    EXPECT_TRUE(e->gameObject().shown());
    EXPECT_EQ(TankHealth(*run), 1000);
  }
}

TEST_F(ExplodableEnemyTest, BlowsUpNextToTheTankWithoutReward) {
  GameManagement* run = MakeRun(true, {0, -8, 0});
  Vibration::Reset();
  ExplodableEnemy* e = MakeKamikaze({1, -6, 0});  // √5 ≈ 2.24 < 3
  Step();
  EXPECT_FALSE(e->gameObject().shown());
  EXPECT_FALSE(run->enemies.Contains(*e));
  EXPECT_EQ(TankHealth(*run), 1000 - 50);
  EXPECT_EQ(Vibration::requestCount(), 1) << "the camera shakes";
  EXPECT_EQ(run->score.Value(), 0);
  EXPECT_EQ(run->kills, 0);
  EXPECT_EQ(e->Fuse(), 0);
  EXPECT_NE(engine.FindObject("blast(Clone)"), nullptr);
  EXPECT_EQ(engine.FindObject("wreck(Clone)"), nullptr);
  // Reused and shot down later, it shows its ordinary die effect.
  e->gameObject().SetShown(true);
  // Init readies the enemy for its second life; without a step in between, the health change below
  // kills it as an ordinary shot would, 18 units from the tank.
  e->Init();
  e->transform().SetPosition({0, 10, 0});
  e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  EXPECT_NE(engine.FindObject("wreck(Clone)"), nullptr);
  // The earlier blast paid nothing, so the whole score is this death's 60.
  EXPECT_EQ(run->score.Value(), 60);
}

TEST_F(ExplodableEnemyTest, TheShieldTakesTheBlast) {
  GameManagement* run = MakeRun(true, {0, -8, 0});
  run->User()->EnableShelter();
  Vibration::Reset();
  // 2.5 units from the tank is inside the blast distance of 3, so only the shield makes the
  // difference.
  ExplodableEnemy* e = MakeKamikaze({0, -5.5f, 0});
  Step();
  EXPECT_FALSE(e->gameObject().shown()) << "it still blows up";
  EXPECT_EQ(TankHealth(*run), 1000);
  EXPECT_EQ(Vibration::requestCount(), 0);
}

TEST_F(ExplodableEnemyTest, WithoutATankNothingHappens) {
  MakeRun(false);
  ExplodableEnemy* e = MakeKamikaze({0, -8, 0});
  Step(3);
  EXPECT_TRUE(e->gameObject().shown());
  EXPECT_EQ(e->Fuse(), 0) << "the fuse keeps its first-frame value";
}

} // namespace
} // namespace tf::test
