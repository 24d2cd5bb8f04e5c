// The enemy base: movement, the bottom edge, hit rules, rewards and the kill-streak sounds.
#include <filesystem>

#include "levelrun/game_management.h"
#include "enemies/enemy.h"
#include "enemies/enemy_test_support.h"
#include "enemies/kill_streak.h"
#include "player/bullet.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "runtime/core/paths.h"
#include "runtime/core/scene_table.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/rigidbody.h"
#include "support/engine_harness.h"
#include "support/scratch_dir.h"
#include "timeline/event_manager.h"

namespace tf::test {
namespace {

// Tests the enemy base class mostly by calling its contact handlers and setting its health
// directly, so that each rule is seen without relying on physics to bring objects together.
// Enemies are built in code and stepped once to start and register with the level controller,
// whose score, coins and enemy list show the outcome. Setting health to zero stands for a kill.
// The kill-streak clocks belong to the engine rather than to an enemy or a scene, so the later
// tests read them across kills, a scene change and a second engine.
class EnemyTest : public EngineTest {
protected:
  EnemyTest() {
    // The data folder is redirected before the controller is spawned, so whatever the controller
    // stores goes to the scratch folder.
    Paths::SetDataDir(dataDir.path());
    management = Spawn<GameManagement>("level");
  }

  Enemy* MakeEnemy(int health, Vec3 at = {0, 5, 0}) {
    Enemy* e = BuildEnemy<Enemy>(engine, health, at, 3, [](Enemy&) {});
    // Current health is set here as well as the maximum, so it is right even before the first
    // step.
    e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(health);
    return e;
  }
  GameObject* MakeBullet(int damage, float zAngle, bool angleAware = true) {
    GameObject* o = engine.CreateObject("bullet");
    o->SetTag(std::string(tags::Bullet));
    // An angle of 0 points the bullet up the screen, as the player's fly, and 180 points it down.
    o->transform().SetRotation(Quat::FromZ(zAngle));
    auto* b = o->AddComponent<Bullet>();
    b->damage = damage;
    b->angleAwareness = angleAware;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    return o;
  }

  ScratchDir dataDir{"treadfire-enemy"};
  GameManagement* management;
};

TEST_F(EnemyTest, RegistersMovesDownAndDiesUnrewardedAtTheBottom) {
  // Ten steps of 0.02 s at speed 3 move it 0.6 units, from -15.9 to about -16.5, which takes it
  // over the bottom edge.
  Enemy* e = MakeEnemy(100, {0, -15.9f, 0});
  GameObject* effect = engine.CreateTemplate("boom");
  e->dieEffect = effect;
  Step();
  EXPECT_TRUE(management->enemies.Contains(*e));
  EXPECT_FLOAT_EQ(e->CurrentSpeed(), 3);
  Step(10, 0.02f);
  EXPECT_FALSE(e->gameObject().shown());
  EXPECT_FALSE(management->enemies.Contains(*e));
  EXPECT_EQ(management->score.Value(), 0);
  EXPECT_NE(engine.FindObject("boom(Clone)"), nullptr) << "the die effect is still cloned";
}

TEST_F(EnemyTest, HitRulesByTag) {
  struct Case { const char* tag; int damage; float angle; bool aware; int healthLeft; };
  // The shelter and boomerang rows have bullet damage 0, which shows that their 800 and 20 come
  // from the tag and not from the bullet component.
  const Case cases[] = {
      {"Shelter", 0, 0, true, 1000 - 800},
      {"Boomerange", 0, 0, true, 1000 - 20},
      {"Bullet", 70, 0, true, 1000 - 70},      // flying up: the player's
      {"Bullet", 70, 180, true, 1000},         // flying down, angle-aware: passes
      {"Bullet", 70, 180, false, 1000 - 70},   // not angle-aware: hurts whatever its direction
      {"Player", 0, 0, true, 1000},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh enemy, so losses do not add up from row to row.
    Enemy* e = MakeEnemy(1000);
    Step();
    GameObject* other = MakeBullet(c.damage, c.angle, c.aware);
    // This replaces the bullet tag set by MakeBullet; the handler picks its rule by tag.
    other->SetTag(c.tag);
    e->OnOverlapBegin(*other->GetComponent<Collider>());
    EXPECT_EQ(e->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), c.healthLeft) << c.tag << " " << c.angle;
  }
}

TEST_F(EnemyTest, LaserTakesTwentyFivePerStepAndBulletCollisionAddsScore) {
  Enemy* e = MakeEnemy(1000);
  Step();
  GameObject* laser = engine.CreateObject("laser");
  laser->SetTag(std::string(tags::Lesser));
  auto* col = laser->AddComponent<BoxCollider>();
  // Two calls stand for two physics steps of contact: 1000 - 2 × 25 = 950.
  e->OnOverlapStay(*col);
  e->OnOverlapStay(*col);
  EXPECT_EQ(e->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), 950);
  // A Ref turns false once its object is destroyed, so it can still be tested after the step; a
  // raw pointer could not.
  Ref<GameObject> bullet = MakeBullet(30, 0);
  Collision hit;
  hit.collider = bullet->GetComponent<Collider>();
  e->OnCollisionEnter(hit);
  // The collision itself pays 10 points although the enemy survives, while its 30 damage takes
  // health from 950 to 920.
  EXPECT_EQ(management->score.Value(), 10);
  EXPECT_EQ(e->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), 920);
  Step();
  EXPECT_FALSE(bullet) << "the bullet is destroyed";
}

TEST_F(EnemyTest, APlayerBulletShowsItsHitEffectOnceWhicheverSideHearsTheContactFirst) {
  // The two sides of a contact hear it in the order of their collider slots: the enemy's handler
  // may run before the bullet's own.
  for (bool enemyFirst : {true, false}) {
    SCOPED_TRACE(enemyFirst ? "enemy first" : "bullet first");
    Enemy* e = MakeEnemy(1000);
    Step();
    GameObject* boom = engine.CreateTemplate("boom");
    GameObject* o = MakeBullet(30, 0);
    o->GetComponent<Bullet>()->explodEffect = boom;
    Collider& bulletCollider = *o->GetComponent<Collider>();
    Collider& enemyCollider = *e->gameObject().AddComponent<BoxCollider>();
    // Exactly one of the two enemy calls runs in each pass, before or after the bullet's own
    // handler, so both orders of the same contact are covered.
    if (enemyFirst) e->OnOverlapBegin(bulletCollider);
    o->GetComponent<Bullet>()->OnOverlapBegin(enemyCollider);
    if (!enemyFirst) e->OnOverlapBegin(bulletCollider);
    Ref<GameObject> bullet(o);
    Step();
    EXPECT_FALSE(bullet) << "the bullet is gone";
    int effects = 0;
    // Clones are counted over the scene's roots because FindObject would only tell that at least
    // one exists.
    for (GameObject* root : engine.activeScene().roots()) effects += root->name() == "boom(Clone)";
    EXPECT_EQ(effects, 1);
    // The effect is removed so that the second pass counts from zero.
    for (GameObject* root : engine.activeScene().roots())
      if (root->name() == "boom(Clone)") Destroy(root);
    e->gameObject().SetShown(false);
    Step();
  }
}

TEST_F(EnemyTest, RewardsFollowMaximumHealth) {
  // Score equals maximum health, and coins are 5% of it with the fraction dropped: 30 gives 1.5,
  // so 1 coin; 10 gives 0.5, so none; 100 gives 5.
  struct Case { int health; int score; int coins; } cases[] = {{30, 30, 1}, {10, 10, 0}, {100, 100, 5}};
  for (const Case& c : cases) {
    // The totals run on through the loop, so each case is measured as a difference.
    int score0 = management->score.Value(), coins0 = management->coins.Value();
    Enemy* e = MakeEnemy(c.health);
    Step();
    e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
    EXPECT_EQ(management->score.Value() - score0, c.score);
    EXPECT_EQ(management->coins.Value() - coins0, c.coins);
  }
}

TEST_F(EnemyTest, RewardsNearTheLimitHoldAtTheLimit) {
  // Adding 100 points and 5 coins to these values would pass 2147483647, the largest 32-bit signed
  // integer; the sums must stop there and not wrap to negative.
  management->score.SetValue(2147483600);
  management->coins.SetValue(2147483646);
  Enemy* e = MakeEnemy(100);
  Step();
  e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  EXPECT_EQ(management->score.Value(), 2147483647);
  EXPECT_EQ(management->coins.Value(), 2147483647);
}

TEST_F(EnemyTest, DoubleKillOnceThenCoolDown) {
  auto kill = [&] {
    Enemy* e = MakeEnemy(10);
    Step();
    e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  };
  kill();
  EXPECT_GT(KillStreak::Of().rareDieTimer, 0) << "the first rewarded kill plays the rare-kill sound";
  EXPECT_FLOAT_EQ(KillStreak::Of().killTimer, 2);
  // One second uses up half of the 2-second kill window, so the next kill still falls inside it.
  StepSeconds(1);
  kill();
  EXPECT_FLOAT_EQ(KillStreak::Of().lastTimer, 10) << "a double kill";
  // The double kill closes the window, so the next kill cannot chain onto the same pair.
  EXPECT_EQ(KillStreak::Of().killTimer, 0);
  StepSeconds(1);
  kill();
  // The third and fourth kills are half a second apart, close enough for a double kill. About 8.5
  // of the 10 seconds of cool-down remain, though, so the timer must keep falling and not jump
  // back to 10.
  StepSeconds(0.5f);
  kill();
  EXPECT_LT(KillStreak::Of().lastTimer, 10) << "no second double kill while the sound cools down";
  EXPECT_GT(KillStreak::Of().lastTimer, 0);
}

TEST_F(EnemyTest, TheStreakCarriesIntoTheNextSceneAndEndsWithTheEngine) {
  auto kill = [&] {
    Enemy* e = MakeEnemy(10);
    Step();
    e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  };
  kill();
  kill();
  ASSERT_FLOAT_EQ(KillStreak::Of().lastTimer, 10);

  SceneTable::AddScene("Kill Streak Test Scene");
  engine.LoadSceneNow("Kill Streak Test Scene");
  MakeEnemy(10);
  StepSeconds(1);
  // 10 - 1 = 9, with a small tolerance because time advances in whole frames.
  EXPECT_NEAR(KillStreak::Of().lastTimer, 9, 0.05f) << "the cool-down counts on in the new scene";
  EXPECT_EQ(KillStreak::Of().killTimer, 0) << "the kill window ended with its scene";

  {
    // Constructing an engine makes it the current one, so Of() and Of(next) must give the same
    // object. The inner scope ends this engine before the fixture is torn down.
    Engine next(EngineConfig{.headless = true, .seed = 1});
    EXPECT_EQ(KillStreak::Of(next).lastTimer, 0) << "a new engine run starts with fresh clocks";
    EXPECT_EQ(&KillStreak::Of(), &KillStreak::Of(next)) << "the current engine's";
  }
}

TEST_F(EnemyTest, InitRestoresHealthAndRegistersWithoutANewSpeed) {
  Enemy* e = MakeEnemy(50);
  Step();
  float speed = e->CurrentSpeed();
  // The speed range now differs from the 3 the enemy started with, so an Init that picked a speed
  // again would show up as 9.
  e->minSpeed = e->maxSpeed = 9;
  e->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  // Dying hid the enemy and took it off the controller's list; it is shown again before Init, the
  // same order the other reuse test follows.
  e->gameObject().SetShown(true);
  e->Init();
  EXPECT_EQ(e->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), 50);
  EXPECT_TRUE(management->enemies.Contains(*e));
  EXPECT_EQ(e->CurrentSpeed(), speed);
}

} // namespace
} // namespace tf::test
