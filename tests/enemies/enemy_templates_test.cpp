// The shipped enemy templates: they load as the kinds they are, differ in speed, health and
// firing, fire the player side's bullet templates, die to the tank's bullets with their effect and
// reward, and can be rammed.
#include <set>

#include "enemies/aiming_enemy.h"
#include "enemies/explodable_enemy.h"
#include "enemies/helicopter.h"
#include "enemies/horizontal_enemy.h"
#include "enemy_test_support.h"
#include "levels/level_setup.h"
#include "player/bullet.h"
#include "runtime/audio/audio_library.h"
#include "runtime/data/templates.h"
#include "runtime/physics/collider.h"
#include "runtime/render/sprite.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

// Tests the shipped enemy templates in two ways: by reading the fields of the templates
// themselves, and by cloning them into a run where they fire, get shot and ram the tank. The
// fixture sets the asset folder first, because template lookups, art and sounds depend on it.
// Expected values come mostly from the templates' own health and damage, so rebalancing a template
// keeps the tests valid as long as the order between kinds holds. The names listed here also set
// how many different looks are expected.
const char* const kEnemies[] = {"enemy_light", "enemy_medium", "enemy_heavy", "enemy_gunner", "enemy_kamikaze"};

class EnemyTemplatesTest : public EnemyKindsTest {
protected:
  EnemyTemplatesTest() {
    Paths::SetAssetsDir(ShippedAssets());
    RegisterLevelArt();
    // The audio path is built from the assets folder, so SetAssetsDir has to run before this.
    AudioLibrary::Load(Paths::AssetsDir() / "audio");
  }
  GameObject* Template(const char* name) {
    GameObject* t = Templates::Find(name);
    // EXPECT_NE records a missing name but does not end the test, so the result can still be null;
    // the tests that read many fields assert on it first.
    EXPECT_NE(t, nullptr) << name;
    return t;
  }
  Enemy* Spawn(const char* name, Vec3 at) {
    GameObject* o = Instantiate(*Template(name), at, Quat::Identity());
    return o->GetComponent<Enemy>();
  }
  static int MaxHealth(const GameObject& o) { return o.GetComponent<HealthHandler>()->maxHealth; }
  /// Fires one player bullet up the screen from `from`.
  void FirePlayerBullet(Vec2 from, int damage) {
    BulletLevel shot;
    shot.bulletTemplate = Template("Player Bullet");
    shot.speed = 14;
    // The damage is written after Init, so it replaces whatever the shot gave, and every bullet
    // carries the full amount.
    for (Bullet* b : shot.Init(from, Quat::Identity(), false, false)) b->damage = damage;
  }
};

TEST_F(EnemyTemplatesTest, EveryTemplateIsAnEnemyWithBodyColliderHealthArtAndEffects) {
  std::set<const SpriteImage*> looks;
  for (const char* name : kEnemies) {
    SCOPED_TRACE(name);
    GameObject* t = Template(name);
    ASSERT_TRUE(t);
    EXPECT_EQ(t->tag(), "Enemy");
    const Enemy* e = t->GetComponent<Enemy>();
    ASSERT_TRUE(e);
    ASSERT_TRUE(t->GetComponent<Rigidbody>());
    EXPECT_TRUE(t->GetComponent<Rigidbody>()->isKinematic());
    ASSERT_TRUE(t->GetComponent<Collider>());
    EXPECT_GT(MaxHealth(*t), 0);
    EXPECT_TRUE(e->dieEffect);
    EXPECT_TRUE(e->dieClip && e->doubleKillClip && e->rareKillClip);
    const Sprite* body = t->transform().GetChild(0)->gameObject().GetComponent<Sprite>();
    ASSERT_TRUE(body && body->sprite);
    // The set holds image pointers, so two kinds sharing one loaded image count as one look.
    looks.insert(body->sprite.get());
    if (e->enableShooting) {
      const GameObject* bullet = e->shootProperties.bulletTemplate.Get();
      ASSERT_TRUE(bullet);
      EXPECT_TRUE(bullet->GetComponent<Bullet>());
    }
  }
  EXPECT_EQ(looks.size(), std::size(kEnemies)) << "every kind has its own look";
  EXPECT_TRUE(Template("enemy_medium")->GetComponent<HorizontalEnemy>());
  EXPECT_TRUE(Template("enemy_gunner")->GetComponent<AimingEnemy>()->turret);
  EXPECT_TRUE(Template("enemy_kamikaze")->GetComponent<ExplodableEnemy>()->explodEffect);
  const Helicopter* helicopter = Template("helicopter")->GetComponent<Helicopter>();
  ASSERT_TRUE(helicopter);
  EXPECT_TRUE(helicopter->explosionTemplate);
  // Only problems that name the enemy template folder fail the test; errors from other assets are
  // ignored here.
  for (const std::string& problem : errors) EXPECT_EQ(problem.find("templates/enemies/"), std::string::npos) << problem;
}

TEST_F(EnemyTemplatesTest, LightIsFastAndWeakHeavyIsSlowToughAndFiresSpreads) {
  const Enemy* light = Template("enemy_light")->GetComponent<Enemy>();
  const Enemy* medium = Template("enemy_medium")->GetComponent<Enemy>();
  const Enemy* heavy = Template("enemy_heavy")->GetComponent<Enemy>();
  ASSERT_TRUE(light && medium && heavy);
  // The slowest light enemy is compared with the fastest medium one, so the speed ranges may not
  // overlap and the order holds whatever speed a clone gets within its range.
  EXPECT_GT(light->minSpeed, medium->maxSpeed);
  EXPECT_GT(medium->minSpeed, heavy->maxSpeed);
  EXPECT_LT(MaxHealth(light->gameObject()), MaxHealth(medium->gameObject()));
  EXPECT_LT(MaxHealth(medium->gameObject()), MaxHealth(heavy->gameObject()));
  EXPECT_EQ(light->shootProperties.amount, 1);
  EXPECT_EQ(medium->shootProperties.amount, 2);
  EXPECT_EQ(heavy->shootProperties.amount, 5);
  EXPECT_GT(heavy->shootProperties.angleOffset, 0) << "a fan";
  EXPECT_FALSE(Template("enemy_kamikaze")->GetComponent<Enemy>()->enableShooting) << "it rams instead";
}

TEST_F(EnemyTemplatesTest, AClonedEnemyFiresItsPatternDownAndDiesToTheTanksBullets) {
  GameManagement* run = MakeRun(false);
  Enemy* heavy = Spawn("enemy_heavy", {0, 6, 0});
  // Standing still at y = 6 keeps it in the line of the bullets fired further down.
  heavy->moving = false;
  Step();
  heavy->Shoot();
  std::vector<Bullet*> salvo = engine.FindAll<Bullet>();
  ASSERT_EQ(salvo.size(), 5u);
  for (Bullet* b : salvo) {
    // The five bullets share the enemy's bullet damage, a fifth each.
    EXPECT_EQ(b->damage, heavy->bulletDamage / 5);
    EXPECT_LT(b->transform().up().y, 0) << "fired down the screen";
    EXPECT_LT(b->transform().position().y, 6);
    Destroy(&b->gameObject());  // out of the way of the tank's bullets below
  }
  const int health = MaxHealth(heavy->gameObject());
  FirePlayerBullet({0, 2}, 100);
  // At speed 14 the bullet covers 7 units in half a second, enough to cross the 4 units from y = 2
  // to the enemy at y = 6.
  StepSeconds(0.5f);
  EXPECT_EQ(Health(*heavy), health - 100);
  // The enemy has 100 less than this left, so the shot overkills it; the reward below still equals
  // the maximum health, not the damage dealt.
  FirePlayerBullet({0, 2}, health);
  StepSeconds(0.5f);
  EXPECT_FALSE(heavy->gameObject().shown());
  EXPECT_EQ(run->score.Value(), health);
  EXPECT_EQ(run->coins.Value(), int(health * 0.05));
  EXPECT_NE(engine.FindObject("Heavy Enemy Explosion(Clone)"), nullptr);
}

TEST_F(EnemyTemplatesTest, TheTankRamsAnEnemy) {
  GameManagement* run = MakeRun(false);
  // CreateUser builds the tank from this list, so the list is filled first.
  run->tankTemplates = {Ref<GameObject>(Template("Tank 0"))};
  run->CreateUser();
  Player* tank = run->User();
  ASSERT_TRUE(tank);
  const Vec3 at = tank->transform().position();
  Enemy* light = Spawn("enemy_light", at + Vec3{0, 3, 0});
  // With its gun off, the tank's loss can only come from the ramming.
  light->enableShooting = false;
  StepSeconds(1);
  EXPECT_FALSE(light->gameObject().shown()) << "rammed: it takes the tank's strength";
  EXPECT_EQ(run->kills, 1);
  EXPECT_EQ(Health(*tank), 1000 - MaxHealth(light->gameObject())) << "the tank takes the enemy's strength";
}

} // namespace
} // namespace tf::test
