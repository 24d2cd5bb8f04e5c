// The tank's set-up: upgrade bonuses, the one-off armour item, the healing reaction, the engine.
#include "player_test_support.h"
#include "runtime/audio/sound_player.h"
#include "runtime/render/particles.h"
#include "save/serialization_management.h"

namespace tf::test {
namespace {

class SetupTest : public PlayerTest {};

struct UpgradeCase {
  int32_t level;
  int32_t maxHealth;
  int32_t damage;
  bool armour;
  int32_t expectedHealth;
  int32_t expectedDamage;
};

class UpgradeTest : public SetupTest, public ::testing::WithParamInterface<UpgradeCase> {};

TEST_P(UpgradeTest, BonusesApplyToTheTemplatesBaseValues) {
  const UpgradeCase c = GetParam();
  // The level is stored before the tank is spawned, because set-up reads it and works out the
  // bonuses at that point.
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), c.level);
  // Slot 0 of the attack counts holds the armour item. Set-up spends it, so the check for 0 at the
  // end holds with and without armour.
  if (c.armour) SerializationManagement::SetAttacksCount(0, 1);
  GameObject* t = TankTemplate(c.maxHealth);
  t->GetComponent<Player>()->bulletDamage = c.damage;
  Player* tank = SpawnTank(t);
  EXPECT_EQ(tank->currentUpgradeLevel, c.level);
  EXPECT_EQ(tank->healthHandler()->maxHealth, c.expectedHealth);
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), c.expectedHealth);
  EXPECT_EQ(tank->bulletDamage, c.expectedDamage);
  EXPECT_EQ(SerializationManagement::GetAttacksCount(0), 0) << "the armour item is used up";
}

INSTANTIATE_TEST_SUITE_P(Cases, UpgradeTest,
                         ::testing::Values(UpgradeCase{0, 100, 20, false, 100, 20},
                                           UpgradeCase{10, 100, 20, false, 200, 40},
                                           UpgradeCase{10, 100, 20, true, 240, 40},
                                           UpgradeCase{3, 150, 25, false, 195, 32},  // 450 x 0.1, 75 x 0.1 truncated
                                           UpgradeCase{0, 101, 20, true, 121, 20}));

TEST_F(SetupTest, AnUpgradeLevelOutOfRangeInTheSavePlaysAsTheNearestValidOne) {
  // Such levels used to overflow the health bonus and kill the tank on its first frame.
  struct Case { int32_t stored; int32_t level; int32_t health; } cases[] = {
      {2147483647, 10, 200}, {100000000, 10, 200}, {-20, 0, 100}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored);
    SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), c.stored);
    Player* tank = SpawnTank(TankTemplate(100));
    // The frames give a wrong health value time to take effect, so the checks below also show that
    // the tank is still at full health after them.
    Step(2);
    EXPECT_EQ(tank->currentUpgradeLevel, c.level);
    EXPECT_EQ(tank->healthHandler()->maxHealth, c.health);
    EXPECT_EQ(tank->healthHandler()->CurrentHealth(), c.health);
  }
}

TEST_F(SetupTest, EveryCloneStartsFromTheTemplate) {
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 10);
  GameObject* t = TankTemplate(100);
  SpawnTank(t);
  Player* second = SpawnTank(t);
  // The bonus must not be written back to the template. Otherwise the second tank would start from
  // 200 and end at 400.
  EXPECT_EQ(second->healthHandler()->maxHealth, 200);
}

TEST_F(SetupTest, TheUpgradeLevelIsThatOfTheSelectedTank) {
  SerializationManagement::SetSelectedTank(1);
  // Only index 1 gets a level, so reading the entry of tank 0 by mistake would not give 5.
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 1), 5);
  EXPECT_EQ(SpawnTank()->currentUpgradeLevel, 5);
}

TEST_F(SetupTest, MakesItsBulletsParentAndRefreshesTheButtons) {
  Player* tank = SpawnTank();
  ASSERT_TRUE(tank->bulletsParent);
  EXPECT_EQ(tank->bulletsParent->gameObject().name(), "Player Bullets");
  // Set-up itself asks for exactly one refresh, which is why the pickup tests compare with an
  // earlier count and not with zero.
  EXPECT_EQ(run.attackUpdates, 1);
}

TEST_F(SetupTest, OutsideARunTheTankStillSetsUp) {
  // The run is left before the tank is spawned, so set-up has to manage without one and still
  // start the gun.
  LeaveRun();
  Player* tank = SpawnTank();
  EXPECT_TRUE(tank->Shooting());
}

TEST_F(SetupTest, TheEngineIdlesThenDrivesWhilePressed) {
  SceneCamera();
  GameObject* t = TankTemplate();
  auto* source = t->AddComponent<SoundPlayer>();
  // With playback on creation turned off, a playing sound after the spawn proves that set-up
  // started the engine.
  source->playOnCreation = false;
  source->loop = true;
  auto idle = std::make_shared<AudioClip>();
  idle->samples.assign(44100, 0.1f);
  auto driving = std::make_shared<AudioClip>();
  driving->samples.assign(44100, 0.2f);
  Player* prototype = t->GetComponent<Player>();
  prototype->engineIdle = idle;
  prototype->engineDriving = driving;
  Player* tank = SpawnTank(t);
  // The clone has its own sound component, so it is looked up on the tank and not taken from the
  // template.
  SoundPlayer* engineSound = tank->gameObject().GetComponent<SoundPlayer>();
  EXPECT_EQ(engineSound->clip, idle);
  EXPECT_TRUE(engineSound->isPlaying());
  Input::InjectPointerDown(PixelOf({0, -6}));
  // The injected press is readable only after a frame. Relayed any earlier, it would find no
  // finger and the engine would stay idle.
  Step();
  tank->HandlePointerDownEvent(false);
  EXPECT_EQ(engineSound->clip, driving);
  tank->HandlePointerUpEvent();
  EXPECT_EQ(engineSound->clip, idle);
}

class HealingTest : public SetupTest {
protected:
  HealingTest() {
    GameObject* t = TankTemplate(100);
    GameObject* glow = engine.CreateTemplate("healing", &t->transform());
    auto* ps = glow->AddComponent<Particles>();
    // The effect must not start by itself, or the isPlaying checks would pass without any healing.
    ps->playOnCreation = false;
    ps->looping = false;
    t->GetComponent<Player>()->healingEffect = ps;
    tank = SpawnTank(t);
    effect = tank->healingEffect.Get();
  }
  Player* tank;
  Particles* effect;
};

TEST_F(HealingTest, RisingHealthPlaysTheEffectAfterTheFirstSecond) {
  tank->healthHandler()->SetCurrentHealth(50);
  // This is a rise, from 50 to 60, but it comes in the first second, when changes do not start the
  // effect.
  tank->healthHandler()->SetCurrentHealth(60);
  EXPECT_FALSE(effect->isPlaying()) << "not within the first second of the run";
  StepSeconds(1.1f);
  tank->healthHandler()->SetCurrentHealth(50);
  EXPECT_FALSE(effect->isPlaying()) << "a drop is no healing";
  // The rise is judged against the health at that moment: 60 to 50 is a drop and shows nothing,
  // then 50 to 70 starts the effect.
  tank->healthHandler()->SetCurrentHealth(70);
  EXPECT_TRUE(effect->isPlaying());
}

TEST_F(HealingTest, AHealAtFullHealthStillShows) {
  StepSeconds(1.1f);
  // Subscribers get the unclamped 150 while the health still reads 100, so this counts as a rise.
  // Comparing the clamped values, 100 and 100, would show nothing.
  tank->healthHandler()->SetCurrentHealth(150);
  EXPECT_TRUE(effect->isPlaying());
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 100);
}

} // namespace
} // namespace tf::test

namespace tf::test {
namespace {

TEST_F(SetupTest, WithoutAnOpenStoreTheTankHasNoUpgrades) {
  SaveSystem::SetInt(SerializationManagement::IndexedKey(SerializationManagement::tankUpgradeLevel, 0), 10);
  // A level of 10 was stored just before, so finding 0 shows that set-up falls back to no upgrades
  // once the store is closed. The base health of 100 then stays, and no error is reported.
  SaveSystem::Unload();
  Player* tank = SpawnTank();
  EXPECT_EQ(tank->currentUpgradeLevel, 0);
  EXPECT_EQ(tank->healthHandler()->maxHealth, 100);
  EXPECT_TRUE(tank->Shooting());
  EXPECT_TRUE(errors.empty());
}

} // namespace
} // namespace tf::test
