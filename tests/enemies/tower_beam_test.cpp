// Tower beams: a "BossLesser" follower that left its tower hurts the tank at the tower's damage per
// second (whole points per physics step); any other beam costs the ordinary beam toll. The beam
// burns in pulses while its tower is shown and alive, and never while the run is lost.
#include "enemies/tower_beam.h"

#include "enemies/tower_rocket.h"
#include "hazard_test_support.h"

namespace tf::test {
namespace {

class TowerBeamTest : public HazardTest {
protected:
  /// A shown tower with `damage` per salvo, and under it a beam child carrying follower F.
  template <typename F = ParentFollower>
  std::pair<TowerRocket*, F*> MakeTowerWithBeam(int32_t damage, const char* towerKind = "TowerRocket") {
    GameObject* tower = engine.CreateObject("tower");
    tower->transform().SetPosition({0, 6, 0});
    tower->AddComponent<HealthHandler>()->maxHealth = 300;
    TowerRocket* guns = nullptr;
    if (std::string_view(towerKind) == "TowerRocket") {
      guns = tower->AddComponent<TowerRocket>();
      guns->running = false;
      guns->damageAmount = damage;
      guns->Init();
    }
    GameObject* beam = engine.CreateObject("beam", &tower->transform());
    beam->transform().SetLocalPosition({0, -4, 0});
    beam->SetTag("BossLesser");
    beam->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    beam->AddComponent<BoxCollider>()->isTrigger = true;
    F* follower = beam->AddComponent<F>();
    return {guns, follower};
  }
  Player* Tank() const { return LevelRunLink::Current()->User(); }
  int32_t Lost(const Player& tank) const {
    return tank.healthHandler()->maxHealth - tank.healthHandler()->CurrentHealth();
  }
  /// The tank's contact rule for one physics step inside `beam`, and what it cost.
  int32_t OneStepIn(GameObject& beam) {
    Player* tank = Tank();
    const int32_t before = Lost(*tank);
    tank->OnOverlapStay(*beam.GetComponent<Collider>());
    return Lost(*tank) - before;
  }
};

TEST_F(TowerBeamTest, ADetachedTowerBeamHurtsAtTheTowersDamagePerSecond) {
  // 0.02 s steps: trunc(0.02 × damage) points each, so a beam under 50 per second costs nothing.
  struct Case { int32_t damage, perStep; } cases[] = {{100, 2}, {120, 2}, {250, 5}, {40, 0}};
  MakeRun(true);
  Step();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.damage);
    auto [guns, follower] = MakeTowerWithBeam(c.damage);
    Step();
    ASSERT_EQ(follower->transform().parent(), nullptr) << "the beam left its tower on its first enabling";
    ASSERT_EQ(follower->target.Get(), &guns->transform());
    EXPECT_EQ(OneStepIn(follower->gameObject()), c.perStep);
    engine.Destroy(&guns->gameObject());
    engine.Destroy(&follower->gameObject());
    Step();
  }
}

TEST_F(TowerBeamTest, OtherBeamsCostTheOrdinaryToll) {
  // The tank of the run has 1000 health: the toll outside a boss stage is max(1, 1000 / 400) = 2.
  MakeRun(true);
  Step();
  {  // a beam still under its tower (never detached): the tower is among its parents
    GameObject* tower = engine.CreateObject("tower");
    tower->AddComponent<TowerRocket>()->damageAmount = 1000;
    GameObject* beam = engine.CreateObject("beam", &tower->transform());
    beam->SetTag("BossLesser");
    beam->AddComponent<BoxCollider>()->isTrigger = true;
    Step();
    EXPECT_EQ(OneStepIn(*beam), 2);
  }
  {  // a follower whose former parent is no tower
    auto [guns, follower] = MakeTowerWithBeam(1000, "none");
    (void)guns;
    Step();
    EXPECT_EQ(OneStepIn(follower->gameObject()), 2);
  }
  {  // a follower whose tower is gone
    auto [guns, follower] = MakeTowerWithBeam(1000);
    Step();
    engine.Destroy(&guns->gameObject());
    Step();
    ASSERT_FALSE(follower->target);
    EXPECT_EQ(OneStepIn(follower->gameObject()), 2);
  }
}

TEST_F(TowerBeamTest, TheShieldStopsATowerBeam) {
  MakeRun(true);
  Step();
  auto [guns, follower] = MakeTowerWithBeam(500);
  (void)guns;
  Step();
  Tank()->EnableShelter();
  EXPECT_EQ(OneStepIn(follower->gameObject()), 0);
}

TEST_F(TowerBeamTest, BurnsInPulsesWhileItsTowerStandsAndHurtsTheTankInside) {
  MakeRun(true, {0, 0, 0});
  Step();
  GiveTankABody(*Tank());
  auto [guns, beam] = MakeTowerWithBeam<TowerBeam>(150);
  beam->offSeconds = 1;
  beam->onSeconds = 0.5f;
  guns->transform().SetPosition({0, 4, 0});  // the beam's centre lies on the tank
  Step();
  EXPECT_FALSE(beam->gameObject().shown()) << "off before its first pulse, no flash";
  const int32_t before = Lost(*Tank());
  StepSeconds(0.9f);
  EXPECT_FALSE(beam->gameObject().shown());
  EXPECT_EQ(Lost(*Tank()), before);
  guns->transform().SetPosition({0, 3.9f, 0});  // moved while the beam is off
  for (int frame = 0; frame < 30 && !beam->gameObject().shown(); ++frame) Step();
  EXPECT_TRUE(beam->gameObject().shown());
  EXPECT_NEAR(beam->transform().position().y, -0.1f, 1e-4f) << "it comes on where the tower is now";
  StepSeconds(0.1f);
  guns->transform().SetPosition({0, 4, 0});
  Step();
  EXPECT_NEAR(beam->transform().position().y, 0, 1e-4f) << "it follows the tower as its child would";
  StepSeconds(0.1f);
  EXPECT_GT(Lost(*Tank()), before) << "the tank inside the burning beam loses health";
  StepSeconds(0.5f);
  EXPECT_FALSE(beam->gameObject().shown()) << "the pulse is over";
  StepSeconds(1.0f);
  EXPECT_TRUE(beam->gameObject().shown()) << "the next pulse";
  guns->Die();
  Step();
  EXPECT_FALSE(beam->gameObject().shown()) << "a wreck burns no more";
}

TEST_F(TowerBeamTest, HoldsWhileTheRunIsLostAndRestartsWithAReshownTower) {
  GameManagement* run = MakeRun(true, {5, -8, 0});
  Step();
  auto [guns, beam] = MakeTowerWithBeam<TowerBeam>(150);
  beam->offSeconds = 0.5f;
  beam->onSeconds = 10;
  StepSeconds(0.6f);
  ASSERT_TRUE(beam->gameObject().shown());
  run->lost = true;
  Step();
  EXPECT_FALSE(beam->gameObject().shown()) << "the level holds still while the tank is lost";
  run->lost = false;
  Step();
  EXPECT_TRUE(beam->gameObject().shown());
  guns->gameObject().SetShown(false);  // back in its pool
  Step();
  EXPECT_FALSE(beam->gameObject().shown());
  guns->gameObject().SetShown(true);   // placed again
  guns->Init();
  Step();
  EXPECT_FALSE(beam->gameObject().shown()) << "a reused tower waits for its first pulse again";
}

TEST(TowerBeamPulse, OffFirstThenOnRepeating) {
  EXPECT_FALSE(TowerBeam::Burning(0, 1, 2));
  EXPECT_FALSE(TowerBeam::Burning(1.99f, 1, 2));
  EXPECT_TRUE(TowerBeam::Burning(2, 1, 2));
  EXPECT_TRUE(TowerBeam::Burning(2.99f, 1, 2));
  EXPECT_FALSE(TowerBeam::Burning(3.01f, 1, 2));
  EXPECT_TRUE(TowerBeam::Burning(5.5f, 1, 2));
  EXPECT_FALSE(TowerBeam::Burning(5, 0, 2)) << "no on-time: never burns";
  EXPECT_TRUE(TowerBeam::Burning(0, 1, 0)) << "no off-time: always burns";
}

} // namespace
} // namespace tf::test
