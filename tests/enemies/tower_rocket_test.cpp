// Gun towers: silent until armed; a salvo shares the tower's damage among its bullets; the fan
// angle takes the half-angle term of the tower's rotation; only the player's bullets wear it down;
// dead, it shows its wreck, and a reused tower is whole again.
#include "enemies/tower_rocket.h"
#include <functional>

#include "hazard_test_support.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Arms gun towers with Init and checks their salvos, fan angle, timing, damage and wreck.
// MakeTower builds the tower hidden, lets the test configure it, and only then shows it; the shots
// get speed 0 so that they stay in place for Shots() to find. A tower does not fire by itself
// before Init, and calling Init again revives a dead one.
class TowerRocketTest : public HazardTest {
protected:
  /// A tower at `at` turned by `degrees`; its shots touch nothing unless `solidShots`.
  TowerRocket* MakeTower(Vec3 at, float degrees = 0, int bullets = 1,
                         const std::function<void(TowerRocket&)>& configure = {}, bool solidShots = false) {
    GameObject* o = engine.CreateObject("tower");
    o->SetShown(false);
    o->SetTag("Enemy");
    o->transform().SetPosition(at);
    o->transform().SetRotation(Quat::FromZ(degrees));
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    o->AddComponent<HealthHandler>()->maxHealth = 200;
    TowerRocket* t = o->AddComponent<TowerRocket>();
    t->shootSettings.bulletTemplate = BulletTemplate("tower shot", 10, solidShots);
    t->shootSettings.amount = bullets;
    t->shootSettings.speed = 0;
    t->offset = 0;
    t->offsetOtherDir = -3;  // the salvo starts clear of the tower
    if (configure) configure(*t);
    o->SetShown(true);
    return t;
  }
  std::vector<Bullet*> Shots() const {
    std::vector<Bullet*> out;
    for (Bullet* b : engine.FindAll<Bullet>())
      if (b->gameObject().name() == "tower shot(Clone)") out.push_back(b);
    return out;
  }
};

TEST_F(TowerRocketTest, ASalvoSharesTheDamageAmongItsBullets) {
  // The tower's 100 damage is divided in whole numbers and the remainder is dropped: 100 / 3 gives
  // 33 each, and 100 / 7 gives 14, or 98 in all.
  struct Case { int amount, each; size_t bullets; } cases[] = {{1, 100, 1}, {3, 33, 3}, {7, 14, 7}, {0, 0, 0}};
  MakeRun(false);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.amount);
    TowerRocket* t = MakeTower({0, 0, 0}, 0, c.amount);
    t->Init();
    t->Shoot();
    std::vector<Bullet*> shots = Shots();
    ASSERT_EQ(shots.size(), c.bullets) << "no bullets, nothing shared and nothing divided";
    for (Bullet* b : shots) {
      EXPECT_EQ(b->damage, c.each);
      EXPECT_TRUE(b->playerOnly);
      EXPECT_TRUE(b->verticalSpeed);
      // Shots() searches the whole engine, so this case's bullets must be gone before the next
      // case counts its own.
      engine.Destroy(&b->gameObject());
    }
    engine.Destroy(&t->gameObject());
    Step();
  }
}

TEST_F(TowerRocketTest, TheFanAngleTakesTheHalfAngleTermAndIsRecomputedOnEveryInit) {
  // The fan is 180 plus the sine of half the rotation: 180 degrees gives sin 90 = 1, so 181, and
  // 90 degrees gives about 180.707.
  struct Case { float degrees, fan; } cases[] = {{0, 180}, {180, 181}, {90, 180 + std::sin(45 * kDegToRad)}};
  MakeRun(false);
  for (const Case& c : cases) {
    TowerRocket* t = MakeTower({0, 0, 0}, c.degrees);
    t->Init();
    // The second call would show a term that piles up: at 180 degrees the fan would then be 182
    // instead of 181.
    t->Init();
    EXPECT_NEAR(t->shootSettings.angleOffset, c.fan, 1e-5f) << c.degrees;
  }
}

TEST_F(TowerRocketTest, SilentUntilArmedThenFiresAtItsInterval) {
  MakeRun(false);
  TowerRocket* t = MakeTower({0, 0, 0});
  t->timeBetweenBullets = 0.5f;
  StepSeconds(1.2f);
  EXPECT_TRUE(Shots().empty()) << "dead until Init";
  t->Init();
  StepSeconds(1.2f);
  // One bullet per salvo, fired at 0.5 and 1.0 s; the third is not due until 1.5 s.
  EXPECT_EQ(Shots().size(), 2u);
}

TEST_F(TowerRocketTest, HoldsFireWhileTheTankIsLost) {
  GameManagement* run = MakeRun(false);
  TowerRocket* t = MakeTower({0, 0, 0});
  t->timeBetweenBullets = 0.5f;
  t->Init();
  run->lost = true;
  StepSeconds(1.2f);
  EXPECT_TRUE(Shots().empty());
  run->lost = false;
  StepSeconds(0.6f);
  // The time spent lost does not count towards the interval. If it did, 1.8 s in all would have
  // brought more than one shot.
  EXPECT_EQ(Shots().size(), 1u);
}

TEST_F(TowerRocketTest, OnlyThePlayersBulletsWearItDown) {
  MakeRun(false);
  // Solid shots are needed here, as otherwise the tower's own bullets could not touch it and the
  // check would prove nothing.
  TowerRocket* t = MakeTower({0, 0, 0}, 0, 1, {}, true);
  t->Init();
  t->offsetOtherDir = 0;  // its own salvo starts on top of it
  t->Shoot();
  EnemyShot({0.2f, 0}, 30);
  Step(3);
  EXPECT_EQ(Health(*t), 200) << "its own and the enemies' shots pass";
  PlayerShot({0, 0}, 30);
  Step(3);
  EXPECT_EQ(Health(*t), 170);
}

TEST_F(TowerRocketTest, DeadItShowsItsWreckAndAReusedTowerIsWholeAgain) {
  MakeRun(false);
  auto whole = std::make_shared<SpriteImage>();
  auto wreck = std::make_shared<SpriteImage>();
  Sprite* look = nullptr;
  TowerRocket* t = MakeTower({0, 0, 0}, 0, 1, [&](TowerRocket& tower) {
    look = engine.CreateObject("look")->AddComponent<Sprite>();
    look->transform().SetParent(&tower.transform());
    look->sprite = whole;
    // The effect names only the wreck image, so the tower itself must remember the whole one to
    // put it back on Init.
    tower.effects = {SpriteEffect{look, wreck}};
  });
  t->Init();
  // Death comes through the health handler here, not by calling Die, so this also covers the link
  // between the two.
  t->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  EXPECT_TRUE(t->dead);
  EXPECT_EQ(look->sprite, wreck);
  EXPECT_TRUE(t->gameObject().shown()) << "the wreck stays";
  t->Init();
  EXPECT_FALSE(t->dead);
  EXPECT_EQ(look->sprite, whole);
  EXPECT_EQ(Health(*t), 200);
}

TEST_F(TowerRocketTest, WithoutAWreckItDisappears) {
  MakeRun(false);
  TowerRocket* t = MakeTower({0, 0, 0});
  t->Init();
  t->Die();
  EXPECT_FALSE(t->gameObject().shown());
}

} // namespace
} // namespace tf::test
