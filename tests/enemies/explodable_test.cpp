// Explodable props: any bullet sets one off, the player's or the enemies'; nothing else does.
#include "enemies/explodable.h"
#include "hazard_test_support.h"

namespace tf::test {
namespace {

// Tests that a prop explodes on contact with a bullet from either side and ignores vehicles. Props
// and shots are placed on the same spot with speed 0, and a few steps let the physics report the
// overlap. The prop is held by a Ref, which turns false when it is destroyed.
class ExplodableTest : public HazardTest {
protected:
  Explodable* MakeProp(Vec3 at) {
    GameObject* o = engine.CreateObject("drum");
    o->SetShown(false);
    o->transform().SetPosition(at);
    o->AddComponent<CircleCollider>()->isTrigger = true;
    Explodable* e = o->AddComponent<Explodable>();
    e->explosionEffect = engine.CreateTemplate("blast");
    o->SetShown(true);
    return e;
  }
};

TEST_F(ExplodableTest, AnyBulletSetsItOff) {
  for (bool players : {true, false}) {
    SCOPED_TRACE(players);
    MakeRun(false);
    Ref<Explodable> prop = MakeProp({0, 0, 0});
    if (players)
      PlayerShot({0, 0}, 10);
    else
      EnemyShot({0, 0}, 10);
    Step(3);
    EXPECT_FALSE(prop) << "gone for good";
    EXPECT_NE(engine.FindObject("blast(Clone)"), nullptr);
    // Leftover bullets would set off the next pass's prop, and an old blast would satisfy its
    // check.
    for (Bullet* b : engine.FindAll<Bullet>()) engine.Destroy(&b->gameObject());
    if (GameObject* blast = engine.FindObject("blast(Clone)")) engine.Destroy(blast);
    Step();
  }
}

TEST_F(ExplodableTest, ATankOrAnEnemyDrivingOverItLeavesItStanding) {
  GameManagement* run = MakeRun(true, {0, 0, 0});
  // Tank and enemy both get colliders that overlap the prop, so a contact does happen and has to
  // be ignored.
  GiveTankABody(*run->User());
  MakeEnemy<Enemy>(100, {0.3f, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<BoxCollider>();
  });
  Ref<Explodable> prop = MakeProp({0, 0, 0});
  Step(3);
  EXPECT_TRUE(prop);
}

TEST_F(ExplodableTest, TwoBulletsInOneStepMakeOneExplosion) {
  MakeRun(false);
  MakeProp({0, 0, 0});
  PlayerShot({0, 0}, 10);
  PlayerShot({0.1f, 0}, 10);
  Step(2);
  int blasts = 0;
  // Every object has a transform, so this counts all the blast clones; FindObject could not tell
  // one from two.
  for (Transform* t : engine.FindAll<Transform>()) blasts += t->gameObject().name() == "blast(Clone)";
  EXPECT_EQ(blasts, 1);
}

} // namespace
} // namespace tf::test
