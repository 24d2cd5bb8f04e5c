// The castle: silent until armed, falls once every defender is down (killed or destroyed), wins
// the stage 2 s after the fall, and never wins a run that was lost meanwhile.
#include "enemies/castle.h"
#include "enemy_test_support.h"
#include "runtime/render/particles.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Follows a castle from waiting, through arming with Init, to its fall and the win that comes
// later. Most tests make a run, build the castle around defenders, arm it, bring the defenders
// down and step time past the 2 s delay. The castle refers to its defenders by their health
// components, so killing one and destroying its object are separate cases. Arming also shows
// hidden defenders and restores their health, so a kill counts toward the fall only when it comes
// after Init.
class CastleTest : public EnemyKindsTest {
protected:
  Castle* MakeCastle(std::vector<Enemy*> defenders = {}) {
    GameObject* o = engine.CreateObject("castle");
    auto* castle = o->AddComponent<Castle>();
    for (Enemy* d : defenders) castle->defenders.emplace_back(d->gameObject().GetComponent<HealthHandler>());
    return castle;
  }
  /// A standing gun of the castle: an enemy that does not move.
  Enemy* Defender(int health, bool hidden = false) {
    Enemy* e = MakeEnemy<Enemy>(health, {0, 10, 0}, 0, [](Enemy& e) { e.moving = false; });
    if (hidden) e->gameObject().SetShown(false);
    return e;
  }
  static void Kill(Enemy& e) { e.gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0); }
};

TEST_F(CastleTest, WithoutDefendersItWaitsUntilArmedThenWinsTwoSecondsAfterItFalls) {
  GameManagement* run = MakeRun();
  Castle* castle = MakeCastle();
  // Longer than the 2 s delay, so a castle that fell unarmed would have won by now.
  StepSeconds(3);
  EXPECT_FALSE(castle->dead) << "not armed yet: no fall on the first frames";
  EXPECT_FALSE(run->won);
  castle->Init();
  Step();
  EXPECT_TRUE(castle->dead);
  // 1.9 s and then 0.2 s more put the win between 1.9 and 2.1 s after the fall.
  StepSeconds(1.9f);
  EXPECT_FALSE(run->won);
  StepSeconds(0.2f);
  EXPECT_TRUE(run->won);
}

TEST_F(CastleTest, FallsWhenTheLastDefenderDies) {
  GameManagement* run = MakeRun();
  Enemy* a = Defender(100);
  Enemy* b = Defender(100);
  Castle* castle = MakeCastle({a, b});
  Step();
  castle->Init();
  // The kill has to follow Init, which would otherwise bring this defender back to full health.
  Kill(*a);
  Step(3);
  EXPECT_FALSE(castle->dead) << "one defender stands";
  Kill(*b);
  Step();
  EXPECT_TRUE(castle->dead);
  StepSeconds(2.1f);
  EXPECT_TRUE(run->won);
}

TEST_F(CastleTest, DefendersKilledBeforeArmingAreBroughtBackByTheArming) {
  MakeRun();
  Enemy* a = Defender(100);
  Castle* castle = MakeCastle({a});
  Step();
  Kill(*a);
  Step(3);
  EXPECT_FALSE(castle->dead) << "not armed";
  castle->Init();
  // Checked before the next step: Init itself restores the health, not a later frame.
  EXPECT_EQ(Health(*a), 100);
  Step(3);
  EXPECT_FALSE(castle->dead);
}

TEST_F(CastleTest, ADestroyedDefenderCountsAsDown) {
  MakeRun();
  Enemy* a = Defender(100);
  Enemy* b = Defender(100);
  Castle* castle = MakeCastle({a, b});
  Step();
  castle->Init();
  // From here on the castle's reference to this defender is empty, and it must count as down just
  // like the killed one.
  Destroy(&a->gameObject());
  Kill(*b);
  Step(2);
  EXPECT_TRUE(castle->dead) << "a castle whose defender was removed must still fall";
}

TEST_F(CastleTest, HiddenDefendersAreShownAndRegisteredWhenArmed) {
  GameManagement* run = MakeRun();
  Enemy* a = Defender(120, /*hidden=*/true);
  Castle* castle = MakeCastle({a});
  StepSeconds(1);
  EXPECT_FALSE(a->gameObject().shown());
  EXPECT_FALSE(castle->dead) << "a hidden defender has no health yet, but the castle is not armed";
  castle->Init();
  EXPECT_TRUE(a->gameObject().shown());
  EXPECT_EQ(Health(*a), 120);
  // Gives the shown defender frames in which to join the run's enemies.
  Step(2);
  EXPECT_TRUE(run->enemies.Contains(*a));
  EXPECT_FALSE(castle->dead);
}

TEST_F(CastleTest, ALostRunIsNotWonByAFallingCastle) {
  GameManagement* run = MakeRun();
  Castle* castle = MakeCastle();
  castle->Init();
  Step();
  ASSERT_TRUE(castle->dead);
  run->Lose();
  // The loss falls inside the 2 s wait, and 2.5 s lets that wait run out while the run is lost.
  StepSeconds(2.5f);
  EXPECT_FALSE(run->won);
}

TEST_F(CastleTest, ARunRepairedAfterTheFallIsStillWon) {
  GameManagement* run = MakeRun();
  Castle* castle = MakeCastle();
  castle->Init();
  Step();
  ASSERT_TRUE(castle->dead);
  run->Lose();
  StepSeconds(2.5f);
  EXPECT_FALSE(run->won);
  run->Repairadscompleted();
  // Half a second is shorter than the delay, so the win must rest on the wait that has already
  // passed and not on a new one.
  StepSeconds(0.5f);
  EXPECT_TRUE(run->won) << "nothing is left to destroy: the repaired run is won";
}

TEST_F(CastleTest, TheFallPlaysItsEffectsAndSwapsItsArt) {
  MakeRun();
  Castle* castle = MakeCastle();
  GameObject* smoke = engine.CreateObject("smoke");
  smoke->SetShown(false);
  auto* effect = smoke->AddComponent<Particles>();
  // Neither effect plays by itself, so any emission seen later was started by the fall.
  effect->playOnCreation = false;
  GameObject* sparks = engine.CreateObject("sparks", &smoke->transform());
  auto* child = sparks->AddComponent<Particles>();
  child->playOnCreation = false;
  auto* keep = castle->gameObject().AddComponent<Sprite>();
  // An empty image is enough, because the test compares which image is set and not its pixels.
  auto ruins = std::make_shared<SpriteImage>();
  // Lists the parent effect alone; the sparks have to be reached through it.
  castle->destroyEffects = {Ref<Particles>(effect)};
  castle->sprites = {SpriteEffect{Ref<Sprite>(keep), ruins}};
  castle->Init();
  Step();
  ASSERT_TRUE(castle->dead);
  EXPECT_TRUE(smoke->shown());
  EXPECT_TRUE(effect->isEmitting());
  EXPECT_TRUE(child->isEmitting()) << "the effect's children play too";
  EXPECT_EQ(keep->sprite, ruins);
}

} // namespace
} // namespace tf::test
