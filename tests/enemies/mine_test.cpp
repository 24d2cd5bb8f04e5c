// Mines: what drives onto one sets it off and loses its damage (the tank with a camera shake),
// bullets pass over; a timer mine beeps higher the farther the tank is, within its range.
#include "enemies/mine.h"
#include "hazard_test_support.h"
#include "player/vibration.h"
#include "runtime/audio/sound_player.h"
#include "runtime/render/particles.h"

namespace tf::test {
namespace {

// Puts a mine under a bullet, the tank or enemies and checks the blast, the health lost and the
// shakes, then checks the beep of a timer mine against the tank's distance. MakeMine supplies the
// trigger collider, the looping beep and the blast template that the mine works with. Contact
// results are read a few steps after the bodies are placed, since the overlap is found while
// stepping.
class MineTest : public HazardTest {
protected:
  Mine* MakeMine(Vec3 at) {
    GameObject* o = engine.CreateObject("mine");
    // Hidden while it is put together, so the mine first appears with its collider, beep and blast
    // in place.
    o->SetShown(false);
    o->transform().SetPosition(at);
    o->AddComponent<CircleCollider>()->isTrigger = true;
    auto* beep = o->AddComponent<SoundPlayer>();
    beep->loop = true;
    // Off, so that a playing beep can only have been started by the mine.
    beep->playOnCreation = false;
    auto clip = std::make_shared<AudioClip>();
    clip->samples.assign(AudioClip::kSampleRate, 0.1f);
    beep->clip = clip;
    Mine* m = o->AddComponent<Mine>();
    GameObject* blast = engine.CreateTemplate("blast");
    m->explosionEffect = blast->AddComponent<Particles>();
    o->SetShown(true);
    return m;
  }
};

enum class Who { PlayerBullet, Tank, Enemy };
struct SetOffCase {
  Who who;
  bool goesOff;
  // Not checked for the bullet, which has no victim.
  int healthAfter;  // of the tank (1000) or the enemy (100)
  int shakes;
};

class MineSetOffTest : public MineTest, public ::testing::WithParamInterface<SetOffCase> {};

TEST_P(MineSetOffTest, WhatSetsItOffAndWhatItCosts) {
  const SetOffCase c = GetParam();
  GameManagement* run = MakeRun(true, {0, -8, 0});
  GiveTankABody(*run->User());
  // The count outlives a single test, so requests from an earlier case would be added to this one.
  Vibration::Reset();
  Mine* mine = MakeMine({0, 0, 0});
  const Component* victim = nullptr;
  // A Ref turns false once its object is destroyed, which shows whether the mine used up the
  // bullet.
  Ref<Bullet> shot;
  switch (c.who) {
    case Who::PlayerBullet: shot = PlayerShot({0, 0}, 10); break;
    case Who::Tank:
      run->User()->transform().SetPosition({0, 0, 0});
      victim = run->User();
      break;
    case Who::Enemy:
      victim = MakeEnemy<Enemy>(100, {0, 0, 0}, 0, [](Enemy& e) {
        e.moving = false;
        e.gameObject().AddComponent<BoxCollider>();
      });
      break;
  }
  Step(3);
  EXPECT_EQ(!mine->gameObject().shown(), c.goesOff);
  EXPECT_EQ(engine.FindObject("blast(Clone)") != nullptr, c.goesOff);
  if (victim) {
    EXPECT_EQ(Health(*victim), c.healthAfter);
  }
  EXPECT_EQ(Vibration::requestCount(), c.shakes);
  if (c.who == Who::PlayerBullet) {
    EXPECT_TRUE(shot) << "bullets pass over mines";
  }
}

INSTANTIATE_TEST_SUITE_P(Mine, MineSetOffTest,
                         ::testing::Values(SetOffCase{Who::PlayerBullet, false, 0, 0},
                                           SetOffCase{Who::Tank, true, 1000 - 25, 1},
                                           SetOffCase{Who::Enemy, true, 100 - 25, 0}));

TEST_F(MineTest, BeepPitchRunsFromOneNearToThreeFar) {
  MakeRun(false);
  Mine* mine = MakeMine({0, 0, 0});
  // The pitch grows with the squared distance between 1 and 36 and is held at 1 and 3 outside
  // that. For 18.5 it is 1 + 2 * 17.5 / 35 = 2.
  struct Case { float distance, pitch; } cases[] = {
      {0, 1}, {1, 1}, {std::sqrt(18.5f), 2}, {6, 3}, {10, 3}};
  for (const Case& c : cases) EXPECT_NEAR(mine->BeepPitch(c.distance * c.distance), c.pitch, 1e-5f) << c.distance;
}

TEST_F(MineTest, ATimerMineBeepsOnlyWhileTheTankIsInReach) {
  GameManagement* run = MakeRun(true, {0, -8, 0});
  Mine* mine = MakeMine({0, 0, 0});
  mine->timerMine = true;
  Step();
  EXPECT_FALSE(mine->source->isPlaying()) << "8 units away, beyond 6";
  run->User()->transform().SetPosition({0, -3, 0});
  Step();
  EXPECT_TRUE(mine->source->isPlaying());
  EXPECT_NEAR(mine->source->pitch, 1 + 2 * (9.0f - 1) / (36 - 1), 1e-5f);
  // The beep loops and would not end by itself, so the mine has to stop it once the tank is 7
  // units away.
  run->User()->transform().SetPosition({0, -7, 0});
  Step();
  EXPECT_FALSE(mine->source->isPlaying());
}

TEST_F(MineTest, TwoThingsOnTheMineInOneStepMakeOneBlast) {
  MakeRun(false);
  Mine* mine = MakeMine({0, 0, 0});
  Enemy* first = MakeEnemy<Enemy>(100, {0, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<BoxCollider>();
  });
  Enemy* second = MakeEnemy<Enemy>(100, {0.2f, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<BoxCollider>();
  });
  Step(3);
  EXPECT_FALSE(mine->gameObject().shown());
  // Either enemy may be the one that is hit, so the sum is checked: 100 + 75 = 175, where two
  // blasts would leave 150.
  EXPECT_EQ(Health(*first) + Health(*second), 175) << "one of them pays";
}

} // namespace
} // namespace tf::test
