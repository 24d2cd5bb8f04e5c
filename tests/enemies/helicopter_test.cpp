// Helicopters: a carpet of explosions in a strip across the path, hurting the tank (not through
// its shield) and enemies alike; the rotor sound follows the pool.
#include "enemies/helicopter.h"
#include "enemy_test_support.h"
#include "runtime/audio/sound_player.h"
#include "runtime/physics/collider.h"

namespace tf::test {
namespace {

// Tests the helicopter's explosions against targets placed directly below it, and its rotor sound.
// A generation range of zero removes the random spread, so each explosion lands at a known place.
// Most tests set a very long interval between explosions and trigger them by hand, while one lets
// the default interval run. Colliders need a physics step before an explosion can find them, so
// the tests step before triggering one.
class HelicopterTest : public EnemyKindsTest {
protected:
  Helicopter* MakeHelicopter(Vec3 at) {
    GameObject* o = engine.CreateObject("helicopter");
    o->SetShown(false);
    o->transform().SetPosition(at);
    auto* rotor = o->AddComponent<SoundPlayer>();
    rotor->loop = true;
    // With play on creation off, a playing rotor can only be the result of Init.
    rotor->playOnCreation = false;
    rotor->clip = std::make_shared<AudioClip>();
    auto* h = o->AddComponent<Helicopter>();
    h->generationRange = 0;  // every explosion right below it
    h->explosionTemplate = engine.CreateTemplate("blast");
    o->SetShown(true);
    return h;
  }
  /// Something with health and a collider at `at`.
  GameObject* Target(Vec3 at, int health, const char* tag = "Untagged") {
    GameObject* o = engine.CreateObject("target");
    o->SetShown(false);
    o->SetTag(tag);
    o->transform().SetPosition(at);
    o->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
    o->AddComponent<CircleCollider>()->isTrigger = true;
    o->AddComponent<HealthHandler>()->maxHealth = health;
    o->SetShown(true);
    return o;
  }
};

TEST_F(HelicopterTest, AnExplosionHurtsWhatHasHealthInReachEnemiesToo) {
  MakeRun(false);
  Helicopter* h = MakeHelicopter({0, 0, 0});
  h->explosionsDensity = 100;  // only the explosions the test asks for
  Enemy* enemy = MakeEnemy<Enemy>(100, {0.5f, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<BoxCollider>();
  });
  // At 3 units it is out of reach, while the enemy at 0.5 loses the 30 of one explosion.
  GameObject* far = Target({3, 0, 0}, 100);
  // The crate has a collider but no health, so the explosion finds something it must pass over.
  GameObject* crate = engine.CreateObject("crate");
  crate->AddComponent<CircleCollider>();
  Step(2);  // the physics step places the colliders
  h->InitializeExplosion();
  EXPECT_EQ(Health(*enemy), 70);
  EXPECT_EQ(far->GetComponent<HealthHandler>()->CurrentHealth(), 100);
  EXPECT_NE(engine.FindObject("blast(Clone)"), nullptr);
  StepSeconds(1.2f);
  EXPECT_EQ(engine.FindObject("blast(Clone)"), nullptr) << "removed after its life";
}

TEST_F(HelicopterTest, TheShieldSparesTheTank) {
  GameManagement* run = MakeRun(true, {0, -8, 0});
  Player* tank = run->User();
  // Explosions find their targets through colliders, and the test tank is given one here.
  tank->gameObject().AddComponent<CircleCollider>()->radius = 0.6f;
  Helicopter* h = MakeHelicopter({0, -8, 0});
  h->explosionsDensity = 100;
  Step(2);
  h->InitializeExplosion();
  // 1000 - 30 = 970; the second explosion, with the shield up, leaves it there.
  EXPECT_EQ(Health(*tank), 970);
  tank->EnableShelter();
  h->InitializeExplosion();
  EXPECT_EQ(Health(*tank), 970);
}

TEST_F(HelicopterTest, DropsExplosionsAtItsDensity) {
  MakeRun(false);
  Helicopter* h = MakeHelicopter({0, 0, 0});
  GameObject* target = Target({0, 0, 0}, 1000);
  Step(2);
  // Health is read after the settling steps, so only losses in the timed stretch count.
  const int before = target->GetComponent<HealthHandler>()->CurrentHealth();
  // The extra hundredth keeps the fourth explosion, due at 1.00 s, from slipping out through
  // rounding; four explosions of 30 take 120.
  StepSeconds(1.01f);
  EXPECT_EQ(before - target->GetComponent<HealthHandler>()->CurrentHealth(), 4 * 30) << "one every 0.25 s";
  (void)h;
}

TEST_F(HelicopterTest, ABlastThatKillsThroughOneColliderDoesNotHitTheWreckAgain) {
  GameManagement* run = MakeRun(false);
  Helicopter* h = MakeHelicopter({0, 0, 0});
  h->explosionsDensity = 100;
  // The enemy's 20 health is less than one hit of 30, and both colliders lie in reach. The first
  // hit kills it, and a second hit through the other collider would pay the reward again.
  Enemy* enemy = MakeEnemy<Enemy>(20, {0, 0, 0}, 0, [](Enemy& e) {
    e.moving = false;
    e.gameObject().AddComponent<CircleCollider>()->radius = 0.5f;
    e.gameObject().AddComponent<BoxCollider>();
  });
  Step(2);
  h->InitializeExplosion();
  EXPECT_FALSE(enemy->gameObject().shown());
  EXPECT_EQ(run->score.Value(), 20) << "paid once";
  EXPECT_EQ(run->kills, 1);
}

TEST_F(HelicopterTest, TheRotorSoundsWhileOutOfThePool) {
  MakeRun(false);
  Helicopter* h = MakeHelicopter({0, 0, 0});
  h->Init();
  EXPECT_TRUE(h->source->isPlaying());
  h->Die();
  EXPECT_FALSE(h->source->isPlaying());
  EXPECT_TRUE(h->gameObject().shown()) << "the pool hides it, not the helicopter";
}

} // namespace
} // namespace tf::test
