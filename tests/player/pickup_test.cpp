// Pickups: charges, healing and the ten-second power-ups of the gun, one at a time.
#include <gtest/gtest.h>

#include "player/pickup.h"
#include "player/attack_record.h"
#include "player_test_support.h"

namespace tf::test {
namespace {

class PickupTest : public PlayerTest {
protected:
  // The running power-up is held in static state of Pickup and would outlive a test. It is cleared
  // before and after each one, so no event carries over from one timeline to the next.
  PickupTest() { Pickup::SetSpecialAttackEvent(nullptr); }
  ~PickupTest() override { Pickup::SetSpecialAttackEvent(nullptr); }

  Player* Tank(int32_t maxHealth = 100) {
    GameObject* t = TankTemplate(maxHealth);
    auto* p = t->GetComponent<Player>();
    // Rapid fire selects level 1 and spread fire level 2, so three levels must exist. Copies of
    // level 0 are enough, because these tests check the selected index and not the bullets.
    p->bulletLevels.resize(3, p->bulletLevels[0]);
    p->specialAttacks = {shelter};
    // The tank and the test share this one attack object, so the id set here is seen by the tank
    // and a collected charge can be read from the test's own pointer.
    shelter->id = "Shelter Attack";
    return SpawnTank(t);
  }
  /// Collects a pickup of `attackIndex`: it hides itself and the buttons are refreshed.
  void Collect(Player& tank, int32_t attackIndex) {
    auto* pickup = engine.CreateObject("pickup")->AddComponent<Pickup>();
    pickup->attackIndex = attackIndex;
    // The set-up of the tank has already refreshed the buttons, so the count is compared with its
    // value just before the pickup.
    const int refreshes = run.attackUpdates;
    pickup->IncreaseAttack(tank);
    EXPECT_FALSE(pickup->gameObject().shown());
    EXPECT_EQ(run.attackUpdates, refreshes + 1);
  }
  std::shared_ptr<SpecialAttack> shelter = std::make_shared<SpecialAttack>();
};

TEST_F(PickupTest, ARapidFirePickupWhileSpreadFireRunsStartsAFreshTenSeconds) {
  Player* tank = Tank();
  Collect(*tank, 5);
  EXPECT_EQ(tank->currentBulletLevel, 2);
  StepSeconds(4);
  Collect(*tank, 0);
  EXPECT_EQ(tank->currentBulletLevel, 1);
  EXPECT_EQ(run.timeline.size(), 1u);  // the spread fire's event is gone
  // This is 13.8 s after the first pickup, so an end left over from the spread fire, due 6 s after
  // the switch, would already have reset the level.
  StepSeconds(9.8f);
  EXPECT_EQ(tank->currentBulletLevel, 1);
  StepSeconds(0.3f);
  EXPECT_EQ(tank->currentBulletLevel, 0);
  EXPECT_EQ(Pickup::SpecialAttackEvent(), nullptr);
  EXPECT_TRUE(run.timeline.empty());
}

TEST_F(PickupTest, ASpreadPickupWhileTheLaserRunsStopsTheExtraGun) {
  Player* tank = Tank();
  Collect(*tank, 4);
  EXPECT_TRUE(tank->activeAdditionalLevel);
  // The new power-up ends the running one first, which switches the laser's extra gun off before
  // level 2 is set.
  Collect(*tank, 5);
  EXPECT_FALSE(tank->activeAdditionalLevel);
  EXPECT_EQ(tank->currentBulletLevel, 2);
}

TEST_F(PickupTest, ATankWithASecondGunKeepsItAfterTheLaser) {
  GameObject* t = TankTemplate(100);
  t->GetComponent<Player>()->activeAdditionalLevel = true;  // the template's second gun
  t->GetComponent<Player>()->bulletLevels.resize(3, t->GetComponent<Player>()->bulletLevels[0]);
  Player* tank = SpawnTank(t);
  Collect(*tank, 4);
  EXPECT_TRUE(tank->activeAdditionalLevel);
  StepSeconds(10.2f);
  EXPECT_TRUE(tank->activeAdditionalLevel) << "the laser's end leaves the gun as the template had it";
  Collect(*tank, 4);
  // The second gun has to survive both ways a laser can end: by running out, as above, and by
  // being replaced, as here.
  Collect(*tank, 5);  // ends the laser early
  EXPECT_TRUE(tank->activeAdditionalLevel);
  EXPECT_EQ(tank->currentBulletLevel, 2);
}

TEST_F(PickupTest, APausedRunDelaysThePowerUpsEnd) {
  Player* tank = Tank();
  Collect(*tank, 0);
  StepSeconds(5);
  run.SetTimelinePaused(true);
  StepSeconds(3);
  run.SetTimelinePaused(false);
  // Only unpaused time counts: 5 + 4.8 = 9.8 s, although 12.8 s have been stepped. The next 0.4 s
  // bring it to 10.2 s and past the end.
  StepSeconds(4.8f);
  EXPECT_EQ(tank->currentBulletLevel, 1);
  StepSeconds(0.4f);
  EXPECT_EQ(tank->currentBulletLevel, 0);
}

TEST_F(PickupTest, HealingAddsAQuarterUpToTheMaximum) {
  struct Case {
    int32_t max, before, after;
  };
  // The quarter is taken from the maximum in whole points: 90 + 25 is clamped to 100, 50 + 25
  // gives 75, and 3 / 4 is 0, so a health of 1 stays at 1.
  for (const Case& c : {Case{100, 90, 100}, Case{100, 50, 75}, Case{3, 1, 1}}) {
    Player* tank = Tank(c.max);
    tank->healthHandler()->SetCurrentHealth(c.before);
    Collect(*tank, 3);
    EXPECT_EQ(tank->healthHandler()->CurrentHealth(), c.after) << c.max << " " << c.before;
    Destroy(tank->gameObject());
    Step();
  }
}

TEST_F(PickupTest, TwoChargesOfOneAttackAddTwoAndAMissingAttackGetsNothing) {
  Player* tank = Tank();
  Collect(*tank, 1);
  Collect(*tank, 1);
  EXPECT_EQ(shelter->counter.Value(), 2);
  Collect(*tank, 7);  // "Bomb Attack": this tank carries none
  Collect(*tank, 42); // no effect at all
  EXPECT_EQ(shelter->counter.Value(), 2);
  // The tally counts what was picked up, not what the tank gained: the bomb charge is listed
  // although no attack took it, and an unknown index is filed under "nothing".
  EXPECT_EQ(run.tally.pickups, (std::map<std::string, int32_t, std::less<>>{{"Shelter Attack", 2}, {"Bomb Attack", 1}, {"nothing", 1}}));
}

TEST_F(PickupTest, APowerUpOfAnEarlierRunIsDroppedWithoutTouchingThisOne) {
  Player* tank = Tank();
  // An event of a timeline that is gone: its id points at nothing of the current manager.
  auto stale = std::make_shared<TemporaryEvent>(0, Ref<Object>(), UpdateMethod::Update, 10.0f, nullptr,
                                                [](TemporaryEvent&) { FAIL() << "a stale power-up must not end"; },
                                                TemporaryEvent::Parameters{});
  // The stale event is installed as the running power-up. Collecting must replace it without
  // calling its end callback, which would fail the test.
  Pickup::SetSpecialAttackEvent(stale);
  Collect(*tank, 0);
  EXPECT_EQ(tank->currentBulletLevel, 1);
}

TEST_F(PickupTest, TheTankCollectsAPickupItTouches) {
  Player* tank = Tank();
  GameObject* o = engine.CreateObject("pickup");
  // The object stays hidden until its collider and pickup are configured, so it enters play
  // complete. Here the contact comes from stepping the physics, not from a direct IncreaseAttack
  // call.
  o->SetShown(false);
  o->transform().SetPosition(tank->transform().position());
  auto* circle = o->AddComponent<CircleCollider>();
  circle->isTrigger = true;
  circle->radius = 0.5f;
  o->AddComponent<Pickup>()->attackIndex = 1;
  o->SetShown(true);
  Step(3);
  EXPECT_FALSE(o->shown());
  EXPECT_EQ(shelter->counter.Value(), 1);
}

TEST_F(PickupTest, BulletsPassThroughPickups) {
  GameObject* o = engine.CreateObject("pickup");
  o->SetShown(false);
  o->transform().SetPosition({0, 2, 0});
  auto* circle = o->AddComponent<CircleCollider>();
  circle->isTrigger = true;
  circle->radius = 0.5f;
  o->AddComponent<Pickup>();
  o->SetShown(true);
  // The bullet starts at the pickup's own position, so the two overlap from the first step.
  Bullet* bullet = FireBullet(true, {0, 2});
  Step(3);
  EXPECT_TRUE(Ref<Bullet>(bullet));
  EXPECT_FALSE(bullet->gameObject().IsBeingDestroyed());
  EXPECT_TRUE(o->shown());
}

} // namespace
} // namespace tf::test
