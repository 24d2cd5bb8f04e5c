// The bomb: a boss loses a quarter of its maximum health and stops it; anything else of the enemy
// side it kills and flies on; the player's side it spares.
#include "enemies/bomb.h"
#include "enemies/mine.h"
#include "hazard_test_support.h"

namespace tf {
namespace test {
namespace {

// Launches a bomb on top of one target at a time and checks what is left of both after a few
// frames. The bomb is a kinematic body with a trigger collider, and its speed is 0 unless a test
// sets it, so it stays in contact with the target. Bombs that may vanish are watched through a
// Ref, which turns false once the object is destroyed; a raw pointer would dangle.
class BombTest : public HazardTest {
protected:
  Bomb* Launch(Vec3 at) {
    GameObject* o = engine.CreateObject("bomb");
    // Hidden until complete, so the bomb does not start before its speed and effect are set.
    o->SetShown(false);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    Bomb* b = o->AddComponent<Bomb>();
    b->moveSpeed = 0;
    b->explosionEffect = engine.CreateTemplate("blast");
    o->SetShown(true);
    return b;
  }
  GameObject* WithHealth(const char* tag, int health) {
    GameObject* o = engine.CreateObject(tag);
    o->SetShown(false);
    o->SetTag(tag);
    o->AddComponent<CircleCollider>()->isTrigger = true;
    // Set before the object is shown, because health starts from this maximum.
    o->AddComponent<HealthHandler>()->maxHealth = health;
    o->SetShown(true);
    return o;
  }
};

} // namespace

/// A boss for the bomb's rule: an enemy that says it is one.
class TestBoss final : public Enemy {
  TF_COMPONENT(TestBoss)
public:
  bool IsBoss() const override { return true; }
};
TF_REGISTER_COMPONENT(TestBoss)

namespace {

TEST_F(BombTest, ABossLosesAQuarterOfItsMaximumAndStopsTheBomb) {
  MakeRun(false);
  TestBoss* boss = MakeEnemy<TestBoss>(1000, {0, 0, 0}, 0, [](TestBoss& b) {
    b.moving = false;
    b.gameObject().AddComponent<BoxCollider>();
  });
  Ref<Bomb> bomb = Launch({0, 0, 0});
  Step(3);
  // 1000 - 1000 / 4 = 750.
  EXPECT_EQ(Health(*boss), 750);
  EXPECT_FALSE(bomb);
  EXPECT_NE(engine.FindObject("blast(Clone)"), nullptr);
}

TEST_F(BombTest, AnEnemyDiesAndTheBombFliesOn) {
  MakeRun(false);
  Enemy* enemy = MakeEnemy<Enemy>(400, {0, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<BoxCollider>();
  });
  Ref<Bomb> bomb = Launch({0, 0, 0});
  Step(3);
  EXPECT_EQ(Health(*enemy), 0);
  EXPECT_TRUE(bomb);
}

TEST_F(BombTest, WhatHasNoHealthButCanDieIsToldToDie) {
  MakeRun(false);
  GameObject* o = engine.CreateObject("mine");
  o->AddComponent<CircleCollider>()->isTrigger = true;
  o->AddComponent<Mine>();
  Launch({0, 0, 0});
  Step(3);
  // The mine is hidden rather than destroyed, so its pointer can still be read here.
  EXPECT_FALSE(o->shown());
}

TEST_F(BombTest, ThePlayersSideIsSpared) {
  for (const char* tag : {"Player", "Shelter", "Drone", "Boomerange", "Lesser"}) {
    SCOPED_TRACE(tag);
    // These targets have health as an enemy would, so it is the tag that must spare them.
    GameObject* friendly = WithHealth(tag, 500);
    Launch({0, 0, 0});
    Step(3);
    EXPECT_EQ(friendly->GetComponent<HealthHandler>()->CurrentHealth(), 500);
    // Clears the bombs and the target, so that the next tag meets a bomb of its own.
    for (Bomb* b : engine.FindAll<Bomb>()) engine.Destroy(&b->gameObject());
    engine.Destroy(friendly);
    Step();
  }
}

TEST_F(BombTest, ClimbsAndIsGoneAfterItsLifetime) {
  MakeRun(false);
  Bomb* b = Launch({0, -10, 0});
  b->moveSpeed = 3;
  b->lifeTime = 1;
  Ref<Bomb> bomb = b;
  StepSeconds(0.5f);
  ASSERT_TRUE(bomb);
  // 3 units a second for 0.5 s is 1.5; the tolerance is two frames of climb at 0.05 each.
  EXPECT_NEAR(bomb->transform().position().y, -10 + 1.5f, 0.1f);
  // 1.1 s in all, just past the lifetime of 1 s.
  StepSeconds(0.6f);
  EXPECT_FALSE(bomb);
}

} // namespace
} // namespace test
} // namespace tf
