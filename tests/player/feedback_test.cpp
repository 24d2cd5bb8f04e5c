// Damage feedback: the flash of a DamageEffect, the Vibrator's jiggle, the device vibration.
#include "player/damage_effect.h"
#include "player/vibration.h"
#include "player/vibrator.h"
#include "player_test_support.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Tests the signs of damage: a colour flash, a shaking object and the device vibration. For the
// flash, the health sits on a root object and the sprite with its effect on a child, so a change
// of health has to reach the effect below it. Hit lowers the health through the normal setter, and
// the tests then compare the sprite's colour over time.
class FlashTest : public PlayerTest {
protected:
  FlashTest() {
    GameObject* root = engine.CreateObject("enemy");
    health = root->AddComponent<HealthHandler>();
    GameObject* body = engine.CreateObject("body", &root->transform());
    sprite = body->AddComponent<Sprite>();
    sprite->color = Color(0.5f, 0.5f, 0.5f, 1);
    flash = body->AddComponent<DamageEffect>();
  }
  void Hit(int32_t damage) { health->SetCurrentHealth(health->CurrentHealth() - damage); }
  HealthHandler* health;
  Sprite* sprite;
  DamageEffect* flash;
  const Color grey{0.5f, 0.5f, 0.5f, 1};
  const Color red{1, 0, 0, 1};
};

TEST_F(FlashTest, ADropFlashesForTheEffectDuration) {
  Step();
  Hit(10);
  EXPECT_EQ(sprite->color, red);
  StepSeconds(0.15f);
  EXPECT_EQ(sprite->color, red);
  StepSeconds(0.1f);
  EXPECT_EQ(sprite->color, grey);
}

TEST_F(FlashTest, TheFirstRestoreEndsOverlappingFlashes) {
  Step();
  Hit(10);
  StepSeconds(0.1f);
  // The second hit comes while the sprite is still red. It does not extend the flash, because the
  // restore set by the first hit is still due.
  Hit(10);
  StepSeconds(0.12f);
  EXPECT_EQ(sprite->color, grey) << "0.22 s after the first hit, 0.12 s after the second";
}

TEST_F(FlashTest, ARiseDoesNotFlash) {
  Hit(50);
  // The flash from the drop must be over first, or the colour would say nothing about the rise.
  StepSeconds(0.3f);
  health->SetCurrentHealth(90);
  EXPECT_EQ(sprite->color, grey);
}

TEST_F(FlashTest, ADestroyedSpriteIsNotRestored) {
  Hit(10);
  // The restore is still pending when its sprite disappears.
  Destroy(sprite);
  StepSeconds(0.3f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(PlayerTest, TheVibratorShakesBetweenItsStartAndOneHundredthOfAUnit) {
  auto* v = Spawn<Vibrator>("jiggle");
  float lo = 0, hi = 0;
  for (int i = 0; i < 60; ++i) {
    Step();
    float x = v->transform().position().x;
    lo = std::min(lo, x);
    hi = std::max(hi, x);
  }
  EXPECT_GE(lo, -1e-4f);
  EXPECT_NEAR(hi, 0.01f, 0.002f);
  EXPECT_FLOAT_EQ(v->transform().position().y, 0);
}

TEST(Vibration, RequestsReachTheBackendAndAreCounted) {
  Vibration::Reset();
  std::vector<int32_t> felt;
  Vibration::SetBackend([&](int32_t ms) { felt.push_back(ms); });
  Vibration::Vibrate(10);
  Vibration::Vibrate(0);
  Vibration::Vibrate(25);
  Vibration::SetBackend({});
  Vibration::Vibrate(10);
  // A request of 0 is neither passed on nor counted. The last 10 comes after the backend is
  // removed, so it is not felt but still counts: 3 requests and 10 + 25 + 10 = 45 ms.
  EXPECT_EQ(felt, (std::vector<int32_t>{10, 25}));
  EXPECT_EQ(Vibration::requestCount(), 3);
  EXPECT_EQ(Vibration::totalMilliseconds(), 45);
  Vibration::Reset();
}

} // namespace
} // namespace tf::test
