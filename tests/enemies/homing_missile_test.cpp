// Homing missiles: the nearest enemy is chosen once; the turn is limited to homingSpeed × 10
// degrees per second, scaled by how far the target lies to the side.
#include "enemies/homing_missile.h"
#include "hazard_test_support.h"
#include "runtime/core/time.h"

namespace tf::test {
namespace {

// Tests how homing missiles pick a target and how fast they turn. Missiles are fired through
// BulletLevel like other bullets, and the target is already chosen when Init returns, so enemies
// must exist and be registered before firing. Most missiles have speed 0, which keeps the bearing
// to the target fixed while the heading changes. With no target, the missile aims at a point 20
// units ahead along its own direction.
class HomingMissileTest : public HazardTest {
protected:
  HomingMissile* Fire(Vec3 at, float speed = 0) {
    GameObject* t = engine.CreateTemplate("missile");
    t->SetTag("Bullet");
    t->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    t->AddComponent<CircleCollider>()->isTrigger = true;
    t->AddComponent<HomingMissile>();
    BulletLevel shot;
    shot.bulletTemplate = t;
    shot.speed = speed;
    // Init returns plain Bullet pointers, so the cast gives access to the homing members.
    return dynamic_cast<HomingMissile*>(shot.Init(at.xy(), Quat::Identity(), false, false).front());
  }
  Enemy* Still(Vec3 at) {
    return MakeEnemy<Enemy>(100, at, 0, [](Enemy& e) { e.moving = false; });
  }
  static float Heading(const HomingMissile& m) {
    const Vec2 up = m.transform().up().xy();
    // The sign of x is flipped so that a turn to the left is positive: an up vector of (1, 0)
    // gives -90.
    return std::atan2(-up.x, up.y) * kRadToDeg;  // 0 straight up, counter-clockwise positive
  }
};

TEST_F(HomingMissileTest, TurnsAtMostHomingSpeedTimesTenDegreesASecond) {
  struct Case { Vec3 target; float degreesPerSecond; } cases[] = {
      {{5, 0, 0}, -150},                      // straight to the right: clockwise, the full rate
      {{-5, 0, 0}, 150},                      // to the left: counter-clockwise
      {{0, 5, 0}, 0},                         // ahead: no turn
      {{5, 5, 0}, -150 * std::sqrt(0.5f)}};   // half-right: the sine of 45°
  MakeRun(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.target.x);
    Enemy* target = Still(c.target);
    Step();
    HomingMissile* m = Fire({0, 0, 0});
    Step(1, 0.02f);  // the missile starts
    Step(1, 0.02f);  // one physics step of its flight
    EXPECT_NEAR(Heading(*m), c.degreesPerSecond * 0.02f, 1e-3f);
    engine.Destroy(&m->gameObject());
    // The old target has to go, or it could be the nearest enemy in the next case.
    engine.Destroy(&target->gameObject());
    Step();
  }
}

TEST_F(HomingMissileTest, ChoosesTheNearestEnemyOnceAndTheFirstOnATie) {
  MakeRun(false);
  Enemy* far = Still({0, 9, 0});
  // Both this enemy and its mirror image are exactly 5 units away (3-4-5), nearer than the one at
  // 9, so the order of creation decides.
  Enemy* tieFirst = Still({3, 4, 0});
  Still({-3, 4, 0});
  (void)far;
  Step();
  HomingMissile* m = Fire({0, 0, 0});
  EXPECT_EQ(m->target.Get(), &tieFirst->transform());
  EXPECT_EQ(m->TargetPos(), (Vec3{3, 4, 0}));
  Still({0, 1, 0});  // nearer, but too late
  Step();
  EXPECT_EQ(m->target.Get(), &tieFirst->transform());
}

TEST_F(HomingMissileTest, WithNoEnemyItHeadsTwentyUnitsUp) {
  MakeRun(false);
  HomingMissile* m = Fire({2, -3, 0});
  EXPECT_FALSE(m->target);
  // Fired from y = -3, it aims 20 units higher, at y = 17, with x unchanged.
  EXPECT_EQ(m->TargetPos(), (Vec3{2, 17, 0}));
}

TEST_F(HomingMissileTest, ChasesADeadTargetToWhereItFell) {
  MakeRun(false);
  Enemy* e = Still({4, 4, 0});
  Step();
  HomingMissile* m = Fire({0, 0, 0}, 5);
  e->gameObject().SetShown(false);
  // The enemy is moved while hidden, which shows that the missile reads the target's present
  // position and not the one it had when chosen.
  e->transform().SetPosition({-4, 4, 0});
  Step(2);
  EXPECT_EQ(m->TargetPos(), (Vec3{-4, 4, 0}));
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

// Covers missiles with chaseTank set, which look for the player's tank and pass over enemies.
class TankHuntingMissileTest : public HazardTest {};

TEST_F(TankHuntingMissileTest, HuntsTheTankNotItsOwnSideAndIsCountedAsSpawned) {
  GameManagement* run = MakeRun(true, {4, -8, 0});
  MakeEnemy<Enemy>(100, {0, 1, 0}, 0, [](Enemy& e) { e.moving = false; });  // nearer than the tank
  Step();
  GameObject* t = engine.CreateTemplate("Enemy Missile");
  t->SetTag("Bullet");
  t->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
  t->AddComponent<HomingMissile>()->chaseTank = true;
  BulletLevel salvo;
  salvo.bulletTemplate = t;
  salvo.amount = 2;
  salvo.speed = 0;
  std::vector<Bullet*> fired = salvo.Init({0, 0}, Quat::FromZ(180), false, true);
  ASSERT_EQ(fired.size(), 2u);
  auto* m = dynamic_cast<HomingMissile*>(fired[0]);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->target.Get(), &run->User()->transform());
  EXPECT_EQ(run->tally.spawned["Enemy Missile"], 2) << "by its template's name";

  engine.Destroy(&run->User()->gameObject());
  // The step lets the tank's destruction finish before the next salvo looks for a target.
  Step();
  auto* blind = dynamic_cast<HomingMissile*>(salvo.Init({0, 0}, Quat::FromZ(180), false, true).front());
  EXPECT_FALSE(blind->target) << "no tank: it flies on as fired";
  // The missile points down, so its 20 units ahead end at y = -20; the tolerance allows for
  // rounding in the 180-degree rotation.
  EXPECT_NEAR(blind->TargetPos().y, -20, 1e-3f);
}

} // namespace
} // namespace tf::test
