// The special attacks in a running scene: shields that stack, the explosion barrage that always
// gives the tank back its gun, fireballs, supporters, and enemies that pay once.
#include <gtest/gtest.h>

#include "attacks/explosion_attack.h"
#include "attacks/fire_attack.h"
#include "attacks/shelter_attack.h"
#include "attacks/support_attack.h"
#include "enemies/enemy.h"
#include "player/player_test_support.h"
#include "player/supporter_tank.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Each test puts a tank into the scene, makes an attack with a set stock of charges, fires it with
// DoAttack and then steps simulated time to look at the scene and the run's counters. The fixture
// supplies the tank with its shield part, enemies that stand still, and the stocked attacks.
// Effects that last are held as events on the run's timeline, so pausing the timeline holds them
// and an empty timeline means nothing is left to fire. Most time checks come in pairs, just before
// and just after the moment an effect should end.
class ArsenalTest : public PlayerTest {
protected:
  /// A tank with a hidden shield part.
  Player* Tank() {
    GameObject* t = TankTemplate(1000);
    GameObject* shield = engine.CreateObject("Shield");
    // Hidden at the start, so a shield seen later was shown by an attack.
    shield->SetShown(false);
    shield->transform().SetParent(&t->transform());
    t->GetComponent<Player>()->shelter = shield;
    return SpawnTank(t);
  }
  /// A living enemy of `health` at `position`, registered with the run.
  Enemy* SpawnEnemy(Vec2 position, int32_t health = 30) {
    GameObject* o = engine.CreateObject("enemy");
    o->SetShown(false);  // awakened with all its parts, as a clone is
    o->SetTag(std::string(tags::Enemy));
    o->transform().SetPosition(Vec3(position, 0));
    o->AddComponent<HealthHandler>()->maxHealth = health;
    auto* e = o->AddComponent<Enemy>();
    // With no speed the enemy stays at the position the test chose.
    e->minSpeed = e->maxSpeed = 0;
    o->SetShown(true);
    Step();
    return e;
  }
  // The charges are set before Init, which makes the stock from them; each successful DoAttack
  // then uses one.
  template <typename A> std::shared_ptr<A> Stocked(int32_t charges, float lifeTime) {
    auto a = std::make_shared<A>();
    a->counter.initialValue = charges;
    a->Init();
    a->lifeTime = lifeTime;
    return a;
  }
};

TEST_F(ArsenalTest, ASecondShieldAddsAFreshLifetimeToWhatIsLeft) {
  Player* tank = Tank();
  auto shelter = Stocked<ShelterAttack>(2, 5);
  ASSERT_TRUE(shelter->DoAttack(*tank));
  EXPECT_TRUE(tank->shelter->shown());
  StepSeconds(3);
  ASSERT_TRUE(shelter->DoAttack(*tank));
  // The second firing moves the end of the running shield instead of adding an event: at 3 s there
  // are 2 s left, plus 5 new ones, so it ends at 10 s.
  EXPECT_EQ(shelter->events.size(), 1u);
  StepSeconds(6.8f);  // 9.8 s after the first firing
  EXPECT_TRUE(tank->shelter->shown());
  // Now 10.2 s after the first firing, past the joint end.
  StepSeconds(0.4f);
  EXPECT_FALSE(tank->shelter->shown());
  EXPECT_TRUE(shelter->events.empty());
  EXPECT_FALSE(shelter->DoAttack(*tank));  // out of stock
}

TEST_F(ArsenalTest, AShieldPausesWithTheRun) {
  Player* tank = Tank();
  auto shelter = Stocked<ShelterAttack>(1, 1);
  shelter->DoAttack(*tank);
  run.SetTimelinePaused(true);
  // Three times the shield's lifetime, none of which may count while the timeline is paused.
  StepSeconds(3);
  EXPECT_TRUE(tank->shelter->shown());
  run.SetTimelinePaused(false);
  StepSeconds(1.1f);
  EXPECT_FALSE(tank->shelter->shown());
}

TEST_F(ArsenalTest, TheBarrageGivesTheGunBackAfterAPauseAndLastsTenPassesWithoutEnemies) {
  Player* tank = Tank();
  // The gun must be firing beforehand, or its return at the end would prove nothing.
  tank->SetShooting(true);
  auto explosion = Stocked<ExplosionAttack>(1, 1);
  ASSERT_TRUE(explosion->DoAttack(*tank));
  EXPECT_FALSE(tank->Shooting());
  EXPECT_FALSE(tank->handleInput);
  StepSeconds(0.5f);
  run.SetTimelinePaused(true);  // a pause (or the repair offer) mid-barrage holds it
  StepSeconds(3);
  EXPECT_FALSE(tank->Shooting());
  run.SetTimelinePaused(false);
  // 0.9 s of running time so far, as the 3 paused seconds don't count; the next step makes it 1.2
  // s, and the barrage is over.
  StepSeconds(0.4f);
  EXPECT_FALSE(tank->Shooting());
  StepSeconds(0.3f);
  EXPECT_TRUE(tank->Shooting());
  EXPECT_TRUE(tank->handleInput);
  EXPECT_TRUE(run.timeline.empty());
}

TEST_F(ArsenalTest, TheBarrageEndsWhenTheTankIsGone) {
  Player* tank = Tank();
  auto explosion = Stocked<ExplosionAttack>(1, 1);
  explosion->DoAttack(*tank);
  Destroy(tank->gameObject());
  // Far less than the barrage's normal length, so an empty timeline here means it stopped early
  // because its tank was gone.
  StepSeconds(0.3f);
  EXPECT_TRUE(run.timeline.empty());
}

TEST_F(ArsenalTest, TheBarrageKillsTheEnemiesAboveTheTank) {
  Player* tank = Tank();
  Enemy* enemy = SpawnEnemy({0, 2});
  auto explosion = Stocked<ExplosionAttack>(1, 1);
  explosion->explosionRange = 40;  // every explosion reaches
  explosion->DoAttack(*tank);
  StepSeconds(0.2f);
  // A killed enemy is hidden, not destroyed, so its pointer can still be read here.
  EXPECT_FALSE(enemy->gameObject().shown());
  EXPECT_EQ(run.score.Value(), 30);
  EXPECT_EQ(run.kills, 1);
}

TEST_F(ArsenalTest, AKilledHiddenEnemyThatIsHitAgainPaysOnce) {
  Enemy* enemy = SpawnEnemy({0, 4});
  auto* health = enemy->gameObject().GetComponent<HealthHandler>();
  health->SetCurrentHealth(0);
  EXPECT_FALSE(enemy->gameObject().shown());
  EXPECT_EQ(run.score.Value(), 30);
  // Asks for -50 and then 0, so a reward given whenever health is set to zero or less would be
  // paid again.
  health->SetCurrentHealth(health->CurrentHealth() - 50);  // a stray hit on the pooled clone
  health->SetCurrentHealth(0);
  EXPECT_EQ(run.score.Value(), 30);
  EXPECT_EQ(run.kills, 1);
  EXPECT_EQ(run.coins.Value(), 1);
}

TEST_F(ArsenalTest, FireWithoutEnemiesThrowsItsRandomFireballsAFifthOfASecondApart) {
  Player* tank = Tank();
  GameObject* ball = engine.CreateTemplate("fireball");
  ball->AddComponent<Sprite>();  // what the test counts
  auto fire = Stocked<FireAttack>(1, 1);
  fire->fireTemplate = ball;
  fire->speed = 0;  // they stay where they are thrown
  auto count = [&] {
    int n = 0;
    // Fireballs already marked for destruction are left out. The template is not counted either,
    // as the 1 expected right after firing shows.
    for (Sprite* r : engine.FindAll<Sprite>()) n += r->gameObject().IsBeingDestroyed() ? 0 : 1;
    return n;
  };
  ASSERT_TRUE(fire->DoAttack(*tank));
  EXPECT_EQ(count(), 1);
  StepSeconds(0.21f);
  EXPECT_EQ(count(), 2);
  StepSeconds(1);
  // By 1.21 s, endless throws 0.2 s apart would have made seven, so four shows that their number
  // is limited.
  EXPECT_EQ(count(), 4);
}

TEST_F(ArsenalTest, AnAimedFireballKillsItsEnemyOnArrival) {
  Player* tank = Tank();
  Enemy* enemy = SpawnEnemy({0, 2});
  auto fire = Stocked<FireAttack>(1, 1);
  fire->fireTemplate = engine.CreateTemplate("fireball");
  fire->speed = 10;  // 10 units in 1 s
  // Without random fireballs, only the aimed one can make the kill.
  fire->randomCount = 0;
  fire->DoAttack(*tank);
  StepSeconds(0.9f);
  EXPECT_TRUE(enemy->gameObject().shown());
  StepSeconds(0.2f);
  EXPECT_FALSE(enemy->gameObject().shown());
  EXPECT_EQ(run.kills, 1);
}

TEST_F(ArsenalTest, SupportersComeWithHalfTheTanksDamageAndHealth) {
  // Odd health and damage show the rounding: 301 / 2 gives 150 and 45 / 2 gives 22, both cut down
  // to whole numbers.
  GameObject* t = TankTemplate(301);
  t->GetComponent<Player>()->bulletDamage = 45;
  Player* tank = SpawnTank(t);
  GameObject* supporter = engine.CreateTemplate("supporter");
  // No maximum health is set on the template, so the 150 checked below comes from the attack.
  supporter->AddComponent<HealthHandler>();
  supporter->AddComponent<SupporterTank>();
  auto support = Stocked<SupportAttack>(1, 1);
  support->supporterTank = supporter;
  ASSERT_TRUE(support->DoAttack(*tank));
  Step();
  std::vector<SupporterTank*> supporters = engine.FindAll<SupporterTank>();
  ASSERT_EQ(supporters.size(), 2u);
  for (SupporterTank* s : supporters) {
    EXPECT_EQ(s->damage, 22);
    EXPECT_EQ(s->gameObject().GetComponent<HealthHandler>()->maxHealth, 150);
    EXPECT_EQ(s->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), 150);
    EXPECT_EQ(s->target.Get(), &tank->transform());
  }
  // One supporter goes to each side of the tank; the checks expect FindAll to return the one at -3
  // first.
  EXPECT_FLOAT_EQ(supporters[0]->offset.x, -3);
  EXPECT_FLOAT_EQ(supporters[1]->offset.x, 3);
}

} // namespace
} // namespace tf::test
