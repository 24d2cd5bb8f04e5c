// Gunners: the turret turns toward the tank at its rate, never up the screen, and shots leave the
// barrel's tip along the barrel.
#include "enemies/aiming_enemy.h"
#include "enemy_test_support.h"
#include "player/bullet.h"
#include "runtime/core/transform.h"
#include "runtime/physics/collider.h"

namespace tf::test {
namespace {

// Checks where a standing gunner points its turret and where its shots start. Angles are turns
// about z from straight up, so 180 is straight down and -135 is down and to the right. Tests place
// the tank through the run, let frames pass or ask for the desired angle directly, and compare
// with angles worked out by hand.
class AimingEnemyTest : public EnemyKindsTest {
protected:
  AimingEnemy* MakeGunner(Vec3 at, bool withTurret = true) {
    return MakeEnemy<AimingEnemy>(100, at, 0, [&](AimingEnemy& e) {
      e.moving = false;
      e.turnSpeed = 90;
      e.muzzleLength = 1.5f;
      if (withTurret) {
        GameObject* turret = engine.CreateObject("Turret");
        // The parent comes first, so the local position counts from the gunner: the turret sits
        // 0.2 above its centre.
        turret->transform().SetParent(&e.transform());
        turret->transform().SetLocalPosition({0, 0.2f, 0});
        turret->transform().SetRotation(Quat::FromZ(180));
        e.turret = &turret->transform();
      }
    });
  }
  static float Angle(const AimingEnemy& e) { return e.turret->zAngle(); }
};

TEST_F(AimingEnemyTest, TurnsTowardTheTankAtItsRate) {
  MakeRun(true, {7, -7, 0});
  AimingEnemy* e = MakeGunner({0, -0.2f, 0});  // turret at the origin; the tank 45 degrees off
  Step(15);  // 0.25 s: 22.5 degrees of the 45
  EXPECT_NEAR(e->DesiredAngle(), -135, 1e-3f);
  // From 180, which is also -180, a turn of 22.5 gives -157.5. The tolerance allows for one frame
  // more or less: 90 / 60 = 1.5 degrees.
  EXPECT_NEAR(Angle(*e), -157.5f, 1.6f);
  // A second is enough for 90 degrees and 22.5 are left, so a turret that did not stop would
  // overshoot.
  StepSeconds(1);
  EXPECT_NEAR(Angle(*e), -135, 1e-3f) << "it stops on the tank";
}

TEST_F(AimingEnemyTest, NeverAimsUpTheScreen) {
  struct Case { Vec3 tank; float angle; } cases[] = {
      {{8, 0, 0}, -105},   // level with it: held 75 degrees off straight down
      {{-8, 6, 0}, 105},   // above it on the other side
      {{0, -9, 0}, 180},
  };
  MakeRun(true, {0, -8, 0});
  AimingEnemy* e = MakeGunner({0, -0.2f, 0});
  Step();
  for (const Case& c : cases) {
    GameManagement::Instance()->User()->transform().SetPosition(c.tank);
    float a = e->DesiredAngle();
    // The remainder folds the difference into -180..180, so 180 and -180 count as the same
    // direction.
    EXPECT_NEAR(std::remainder(a - c.angle, 360.0f), 0, 1e-3f) << c.tank.x << "," << c.tank.y << ": " << a;
  }
}

TEST_F(AimingEnemyTest, SwingsBackDownWithoutATank) {
  MakeRun(false);
  AimingEnemy* e = MakeGunner({0, 0, 0});
  e->turret->SetRotation(Quat::FromZ(120));
  // 60 degrees at 90 a second take about 0.67 s.
  StepSeconds(1);
  EXPECT_NEAR(std::abs(Angle(*e)), 180, 1e-3f);
}

TEST_F(AimingEnemyTest, ShotsLeaveTheBarrelTipAlongTheBarrel) {
  MakeRun(false);
  GameObject* bulletTemplate = engine.CreateTemplate("shell");
  bulletTemplate->SetTag(std::string(tags::Bullet));
  bulletTemplate->AddComponent<Bullet>();
  for (bool withTurret : {true, false}) {
    AimingEnemy* e = MakeGunner({2, 3, 0}, withTurret);
    e->transform().SetLocalScale({0.5f, 0.5f, 1});  // spawned small: the barrel is half as long
    e->enableShooting = true;
    e->shootProperties.bulletTemplate = bulletTemplate;
    e->shootProperties.amount = 2;
    e->bulletDamage = 90;
    if (withTurret) e->turret->SetRotation(Quat::FromZ(150));
    e->Shoot();
    std::vector<Bullet*> shots = engine.FindAll<Bullet>();
    ASSERT_EQ(shots.size(), 2u);
    for (Bullet* b : shots) {
      EXPECT_EQ(b->damage, 45);
      Vec3 up = b->transform().up();
      if (withTurret) {
        // The barrel of 1.5 at half scale is 0.75 long. At 150 degrees its tip is about (-0.375,
        // -0.65) from the turret, so a shot fired straight down from the body would not match.
        Vec3 tip = e->turret->position() + e->turret->up() * 0.75f;
        EXPECT_NEAR(b->transform().position().x, tip.x, 1e-4f);
        EXPECT_NEAR(b->transform().position().y, tip.y, 1e-4f);
        EXPECT_NEAR(up.x, e->turret->up().x, 1e-4f);
        EXPECT_NEAR(up.y, e->turret->up().y, 1e-4f);
      } else {
        EXPECT_NEAR(b->transform().position().y, 3 + e->shootYOffset, 1e-4f);
        EXPECT_NEAR(up.y, -1, 1e-4f);
      }
      // The next round expects exactly two bullets, so this round's must be gone by then.
      Destroy(&b->gameObject());
    }
    Step();
  }
}

} // namespace
} // namespace tf::test
