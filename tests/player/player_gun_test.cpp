// The tank's gun: the fire loop's interval, the salvo's damage, rapid fire, the beam's silence,
// the extra gun and the metal ball's visibility.
#include <functional>

#include "player/metal_ball.h"
#include "player_test_support.h"
#include "runtime/render/particles.h"

namespace tf::test {
namespace {

class GunTest : public PlayerTest {
protected:
  /// A tank whose bullets stand still, so that every bullet fired can be counted.
  GameObject* StillTank() {
    GameObject* t = TankTemplate();
    // Bullets that do not move stay in the scene, so the number of live bullets equals the number
    // fired. The value is set on the template because the first salvo leaves during set-up.
    t->GetComponent<Player>()->bulletLevels[0].speed = 0;
    return t;
  }
  size_t Fired() { return LiveBullets().size(); }
  /// Steps 1/100 s frames for `seconds` and returns the game times at which `count` grew.
  std::vector<double> FiringTimes(float seconds, const std::function<size_t()>& count) {
    std::vector<double> times;
    size_t last = count();
    // Adding 0.5 rounds to the nearest frame count. Without it a quotient such as 319.99 would be
    // cut to 319 instead of 320.
    const int frames = int(seconds / 0.01f + 0.5f);
    for (int i = 0; i < frames; ++i) {
      Step(1, 0.01f);
      size_t n = count();
      // Growth is noted once per frame whatever its size, so a salvo of three bullets gives a
      // single time.
      if (n > last) times.push_back(engine.time());
      last = n;
    }
    return times;
  }
  std::vector<double> FiringTimes(float seconds) {
    return FiringTimes(seconds, [this] { return Fired(); });
  }
  /// The timeline runs in whole frames (here 0.01 s), and a pass scheduled at the end of the
  /// previous one may be first stepped in its own frame or in the next: an interval of d lasts
  /// from one frame less to two frames more, and about d + one frame on average.
  static void ExpectAbout(double seconds, double expected) {
    EXPECT_GE(seconds, expected - 0.0101);
    EXPECT_LE(seconds, expected + 0.0201);
  }
  static void ExpectIntervals(const std::vector<double>& times, double expected) {
    // At least two times are needed, as the mean below divides by the size minus one. A failed
    // ASSERT leaves only this helper, so the calling test goes on.
    ASSERT_GE(times.size(), 2u);
    for (size_t i = 1; i < times.size(); ++i) {
      SCOPED_TRACE(i);
      ExpectAbout(times[i] - times[i - 1], expected);
    }
    // The single intervals add up to last minus first, so the frame rounding of neighbours mostly
    // cancels. That is why the mean has a tighter upper limit than each interval.
    double mean = (times.back() - times.front()) / double(times.size() - 1);
    EXPECT_GE(mean, expected - 1e-4);
    EXPECT_LE(mean, expected + 0.0151);
  }
};

TEST_F(GunTest, FiresAtOnceThenEveryIntervalOverTheSpeedFactor) {
  Player* tank = SpawnTank(StillTank());
  EXPECT_EQ(Fired(), 3u) << "the first salvo comes with the set-up";
  EXPECT_TRUE(tank->Shooting());
  std::vector<double> times = FiringTimes(3.2f);
  // At 0.3125 s plus about one frame per pass, 3.2 s hold nine or ten salvos, and 9.5 +/- 1
  // accepts both.
  EXPECT_NEAR(double(times.size()), 9.5, 1);
  ExpectAbout(times.front(), 0.3125);
  ExpectIntervals(times, 0.5 / 1.6);
  // The extra one is the set-up salvo, fired before the counting began: ten recorded times make 3
  // x 11 = 33 bullets.
  EXPECT_EQ(Fired(), 3 * (times.size() + 1));
}

TEST_F(GunTest, ThePowerMultiplierTakesEffectAtTheNextScheduling) {
  Player* tank = SpawnTank(StillTank());
  tank->powerMultiplier = 2;
  std::vector<double> times = FiringTimes(1.0f);
  ASSERT_GE(times.size(), 3u);
  ExpectAbout(times[0], 0.3125);  // scheduled at set-up with the old value
  times.erase(times.begin());
  // The multiplier shortens the interval as well as raising the damage: 0.3125 / 2 = 0.15625 s.
  ExpectIntervals(times, 0.5 / 1.6 / 2);
}

TEST_F(GunTest, BaseLevelBulletsShareTheSalvoDamage) {
  Player* tank = SpawnTank(StillTank());
  for (Bullet* b : LiveBullets()) EXPECT_EQ(b->damage, 6) << "20 / 3 in whole points";
  tank->powerMultiplier = 1.5f;
  // The set-up salvo was fired with the old multiplier, so it is removed before the new damage is
  // checked.
  for (Bullet* b : LiveBullets()) Destroy(b->gameObject());
  Step();
  tank->ShootAttack();
  // The share is cut to whole points before the multiplier applies: 20 / 3 = 6, then 6 x 1.5 = 9.
  // Multiplying first would give 30 / 3 = 10.
  for (Bullet* b : LiveBullets()) EXPECT_EQ(b->damage, 9);
  EXPECT_EQ(LiveBullets().front()->transform().parent(), tank->bulletsParent.Get());
}

TEST_F(GunTest, MoreBulletsThanDamageGivesHarmlessBullets) {
  GameObject* t = StillTank();
  Player* prototype = t->GetComponent<Player>();
  // Two points shared by three bullets are 2 / 3 = 0 in whole numbers, so the salvo is still fired
  // but costs its target nothing.
  prototype->bulletDamage = 2;
  SpawnTank(t);
  for (Bullet* b : LiveBullets()) EXPECT_EQ(b->damage, 0);
}

TEST_F(GunTest, TheMuzzleSitsAboveTheTank) {
  SpawnTank(StillTank(), {1, -8});
  std::vector<Bullet*> salvo = LiveBullets();
  ASSERT_EQ(salvo.size(), 3u);
  // The middle bullet of the three leaves straight from the muzzle, which is two units above the
  // tank: -8 + 2 = -6.
  EXPECT_NEAR(salvo[1]->transform().position().x, 1, 1e-4);
  EXPECT_NEAR(salvo[1]->transform().position().y, -6, 1e-4);
}

TEST_F(GunTest, OtherLevelsKeepTheirTemplatesDamageAndLevelOneIsRapid) {
  GameObject* t = StillTank();
  Player* prototype = t->GetComponent<Player>();
  BulletLevel rapid = prototype->bulletLevels[0];
  rapid.amount = 1;
  // The 12 differs from the tank's own 20, which a single bullet would carry whole if this level
  // shared the salvo damage too.
  rapid.bulletTemplate = BulletTemplate("rapid", 12);
  prototype->bulletLevels.push_back(rapid);
  Player* tank = SpawnTank(t);
  tank->currentBulletLevel = 1;
  std::vector<double> times = FiringTimes(1.0f);
  ASSERT_GE(times.size(), 3u);
  ExpectAbout(times[0], 0.3125);  // the pass scheduled before the switch
  times.erase(times.begin());
  // Level 1 waits a tenth of the normal interval, 0.05 / 1.6 = 0.03125 s, or about three of the
  // test's frames.
  ExpectIntervals(times, 0.5 * 0.1 / 1.6);
  for (Bullet* b : LiveBullets())
    if (b->gameObject().name().starts_with("rapid")) {
      EXPECT_EQ(b->damage, 12);
    }
  tank->currentBulletLevel = 0;
  times = FiringTimes(1.0f);
  ASSERT_GE(times.size(), 3u);
  times.erase(times.begin());  // the rapid pass already scheduled
  ExpectIntervals(times, 0.5 / 1.6);
}

TEST_F(GunTest, WhileNotShootingTheLoopWaitsAndResumesWithinOneInterval) {
  Player* tank = SpawnTank(StillTank());
  tank->SetShooting(false);
  StepSeconds(1, 0.01f);
  EXPECT_EQ(Fired(), 3u);
  tank->SwitchShootingState();
  // The loop keeps making its passes while shooting is off, so the next one is at most 0.3125 s
  // away. 0.33 s holds that one pass but not a second: 3 + 3 = 6 bullets.
  StepSeconds(0.33f, 0.01f);
  EXPECT_EQ(Fired(), 6u);
}

TEST_F(GunTest, ATankNotReadyForPlayDoesNotStartShooting) {
  GameObject* t = StillTank();
  // This is set on the template, because set-up decides whether shooting starts and by then the
  // clone must already carry the value.
  t->GetComponent<Player>()->handleInput = false;
  Player* tank = SpawnTank(t);
  EXPECT_FALSE(tank->Shooting());
  EXPECT_EQ(Fired(), 0u);
}

TEST_F(GunTest, AHiddenTankDoesNotFire) {
  Player* tank = SpawnTank(StillTank());
  tank->gameObject().SetShown(false);
  StepSeconds(1, 0.01f);
  EXPECT_EQ(Fired(), 3u);
}

TEST_F(GunTest, ADestroyedTankEndsItsLoops) {
  Player* tank = SpawnTank(StillTank());
  Destroy(tank->gameObject());
  StepSeconds(1, 0.01f);
  // The three bullets outlive their tank, and the empty error list shows that no waiting pass
  // complained about the missing object.
  EXPECT_EQ(Fired(), 3u);
  EXPECT_TRUE(errors.empty());
}

class BeamGunTest : public GunTest {
protected:
  BeamGunTest() {
    GameObject* t = StillTank();
    GameObject* beamObject = engine.CreateTemplate("beam", &t->transform());
    beamObject->SetTag("Lesser");
    beamObject->SetShown(false);
    auto* beam = beamObject->AddComponent<Particles>();
    beam->lifetime = 0.5f;
    Player* prototype = t->GetComponent<Player>();
    prototype->lesser = beam;
    // The copy takes over the zero speed of level 0, so the extra gun's bullets can be counted in
    // the same way.
    prototype->additionalLevel = prototype->bulletLevels[0];
    prototype->additionalLevel.amount = 1;
    prototype->additionalLevel.bulletTemplate = BulletTemplate("extra", 33);
    tank = SpawnTank(t);
  }
  size_t Extra() {
    size_t n = 0;
    for (Bullet* b : LiveBullets()) n += b->gameObject().name().starts_with("extra");
    return n;
  }
  Player* tank;
};

TEST_F(BeamGunTest, WhileTheBeamIsOnOnlyTheExtraGunFires) {
  tank->ActivateLesser();
  tank->activeAdditionalLevel = true;
  size_t before = Fired();
  std::vector<double> times = FiringTimes(1.0f, [this] { return Extra(); });
  // If the normal gun had fired as well, the total would have grown by more than the extra gun's
  // bullets.
  EXPECT_EQ(Fired() - before, Extra()) << "nothing from the normal gun";
  ASSERT_GE(times.size(), 3u);
  // The first pass may have been scheduled before the extra gun was switched on, so only the
  // passes after it are measured.
  times.erase(times.begin());
  ExpectIntervals(times, 0.25 / 1.6);
  for (Bullet* b : LiveBullets())
    if (b->gameObject().name().starts_with("extra")) {
      EXPECT_EQ(b->damage, 33);
    }
}

TEST_F(BeamGunTest, TheBeamFadesOutBeforeItsObjectGoes) {
  tank->ActivateLesser();
  GameObject& beam = tank->lesser->gameObject();
  EXPECT_TRUE(beam.shown());
  EXPECT_TRUE(tank->lesser->isEmitting());
  tank->DeactivateLesser();
  EXPECT_FALSE(tank->lesser->isEmitting());
  EXPECT_TRUE(beam.shown());
  // The particles live 0.5 s, so after 0.6 s the last ones have faded and the object may be
  // hidden. Hiding it at once would cut the beam off.
  StepSeconds(0.6f);
  EXPECT_FALSE(beam.shown());
  size_t before = Fired();
  // 0.35 s is longer than one normal interval of 0.3125 s, so a salvo must fall within it.
  StepSeconds(0.35f, 0.01f);
  EXPECT_GT(Fired(), before) << "the normal gun is back";
}

TEST_F(GunTest, TheMetalBallShowsOnlyAtTheBaseLevelWhileShooting) {
  GameObject* t = StillTank();
  GameObject* ball = engine.CreateTemplate("ball", &t->transform());
  t->GetComponent<Player>()->metalBall = ball;
  Player* tank = SpawnTank(t);
  GameObject* live = tank->metalBall.Get();
  // The ball's visibility is brought up to date by a frame, so a step follows each change before
  // it is checked.
  Step();
  EXPECT_TRUE(live->shown());
  tank->currentBulletLevel = 2;
  Step();
  EXPECT_FALSE(live->shown());
  tank->currentBulletLevel = 0;
  tank->handleInput = false;
  Step();
  EXPECT_FALSE(live->shown());
  tank->handleInput = true;
  tank->ActivateLesser();  // no beam on this tank: nothing happens
  Step();
  EXPECT_TRUE(live->shown());
}

TEST_F(GunTest, AMissingBulletLevelIsReported) {
  Player* tank = SpawnTank(StillTank());
  // This tank has only level 0, so index 5 must be caught and reported instead of being read from
  // the list.
  tank->currentBulletLevel = 5;
  tank->ShootAttack();
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("bullet level 5 does not exist"), std::string::npos);
}

} // namespace
} // namespace tf::test
