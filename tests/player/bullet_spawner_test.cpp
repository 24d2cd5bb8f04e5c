// The bullet spawner: firing by itself at random intervals, damage and audio overrides, pausing.
#include "player/bullet_spawner.h"

#include "player_test_support.h"
#include "runtime/audio/sound_player.h"

namespace tf::test {
namespace {

// Lets a spawner fire by itself and inspects the bullets that are alive. The fixture builds a
// silent-to-override template with damage 40 and a sound, and turns the spawner by 180 degrees;
// with speed 0 the salvos stay where they appear, so the tests can count them. Each test changes
// the spawner's fields before stepping.
class SpawnerTest : public PlayerTest {
protected:
  SpawnerTest() {
    GameObject* t = BulletTemplate("spawned", 40);
    t->AddComponent<SoundPlayer>();
    spawner = Spawn<BulletSpawner>("spawner");
    spawner->transform().SetRotation(Quat::FromZ(180));
    spawner->options.bulletTemplate = t;
    spawner->options.amount = 2;
    spawner->options.speed = 0;
    spawner->options.positionOffset = 1;  // apart: restricted bullets die on any bullet they touch
  }
  BulletSpawner* spawner;
};

TEST_F(SpawnerTest, FiresWithinTheRangeOverTheSpeedFactor) {
  // Both bullets of a salvo appear in one frame, so a rise in the count marks one shot. The gaps
  // must lie between 0.5 / 1.6 = 0.3125 s and 1.0 / 1.6 = 0.625 s, with 0.02 s to spare for the
  // frame length.
  std::vector<double> times;
  size_t last = 0;
  for (int i = 0; i < 600; ++i) {
    Step();
    size_t n = LiveBullets().size();
    if (n > last) times.push_back(engine.time());
    last = n;
  }
  ASSERT_GE(times.size(), 10u);
  for (size_t i = 1; i < times.size(); ++i) {
    EXPECT_GE(times[i] - times[i - 1], 0.5 / 1.6 - 0.02);
    EXPECT_LE(times[i] - times[i - 1], 1.0 / 1.6 + 0.02);
  }
  EXPECT_LT(LiveBullets().front()->initialUp.y, 0) << "fired along the spawner's rotation";
  EXPECT_EQ(LiveBullets().front()->damage, 40);
}

TEST_F(SpawnerTest, OverridesDamageAndRemovesAudio) {
  spawner->overrideDamage = true;
  spawner->damageAmount = 7;
  spawner->disableAudio = true;
  StepSeconds(1);
  ASSERT_FALSE(LiveBullets().empty());
  for (Bullet* b : LiveBullets()) {
    EXPECT_EQ(b->damage, 7);
    EXPECT_EQ(b->gameObject().GetComponent<SoundPlayer>(), nullptr);
  }
}

TEST_F(SpawnerTest, APausedSpawnerHoldsFire) {
  spawner->SetPaused(true);
  StepSeconds(2);
  EXPECT_TRUE(LiveBullets().empty());
  // The pause stops the timer too, so no shot is saved up.
  EXPECT_FLOAT_EQ(spawner->timer, 0);
}

TEST_F(SpawnerTest, PlayerOnlyAtRandomOrForAll) {
  spawner->randomizePlayerOnly = true;
  spawner->options.speed = 3;  // salvos apart: a restricted bullet dies on any bullet it touches
  StepSeconds(10);
  size_t restricted = 0, all = 0;
  for (Bullet* b : LiveBullets()) {
    restricted += b->playerOnly;
    ++all;
  }
  EXPECT_GT(restricted, 0u);
  EXPECT_LT(restricted, all);
  spawner->playerOnly = true;
  // Unrestricted bullets from the random phase would fail the last check, so they go first.
  // playerOnly wins over randomizePlayerOnly, which is still set.
  for (Bullet* b : LiveBullets()) Destroy(b->gameObject());
  StepSeconds(2);
  for (Bullet* b : LiveBullets()) EXPECT_TRUE(b->playerOnly);
}

} // namespace
} // namespace tf::test
