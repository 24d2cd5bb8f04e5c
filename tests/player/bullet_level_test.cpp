// Firing patterns: placement, fan, spin, flags and speed of every bullet of a salvo.
#include "player/bullet_level.h"

#include "player_test_support.h"
#include "save/serialization_management.h"

namespace tf::test {
namespace {

// Each test describes a salvo with the fixture's Pattern helper, fires it through
// BulletLevel::Init and inspects the returned bullets at once, without a single engine step. What
// is measured is therefore the state Init leaves behind, before flight or contacts can change it.
// The tests go from exact places and angles to flags, speed and seeded randomness. The last one
// covers patterns that cannot fire, where Init returns an empty list and the errors gathered by
// the base fixture tell a quiet refusal from a reported one.
class BulletLevelTest : public PlayerTest {
protected:
  BulletLevel Pattern(int32_t amount, float angleOffset = 0, float positionOffset = 0, float angle = 0) {
    BulletLevel level;
    level.bulletTemplate = BulletTemplate();
    level.amount = amount;
    level.speed = 10;
    level.angleOffset = angleOffset;
    level.positionOffset = positionOffset;
    level.angle = angle;
    return level;
  }
};

TEST_F(BulletLevelTest, OneBulletSitsAtTheFirstPlace) {
  auto bullets = Pattern(1, 15, 0.5f).Init({1, 2}, Quat::Identity(), false, false);
  ASSERT_EQ(bullets.size(), 1u);
  // A lone bullet is not centred: it takes the leftmost place, so x is 1 - 0.5 = 0.5, and it keeps
  // the full first angle of 15.
  EXPECT_FLOAT_EQ(bullets[0]->transform().position().x, 0.5f);
  EXPECT_FLOAT_EQ(bullets[0]->transform().position().y, 2);
  EXPECT_NEAR(bullets[0]->transform().zAngle(), 15, 1e-3);
}

TEST_F(BulletLevelTest, ThreeBulletsFanFromLeftToRight) {
  auto bullets = Pattern(3, 15, 0.5f, 30).Init({0, 0}, Quat::Identity(), false, false);
  ASSERT_EQ(bullets.size(), 3u);
  // Bullet k sits at (k - 1) * 0.5, leans 15 - 15 * k degrees and spins at 30 * (k - 1). Positive
  // angles turn counter-clockwise, so the left bullet leans left and the middle one flies straight
  // without spin.
  const float xs[] = {-0.5f, 0, 0.5f};
  const float angles[] = {15, 0, -15};
  const float spins[] = {-30, 0, 30};
  for (size_t k = 0; k < 3; ++k) {
    EXPECT_NEAR(bullets[k]->transform().position().x, xs[k], 1e-5) << k;
    EXPECT_NEAR(bullets[k]->transform().zAngle(), angles[k], 1e-3) << k;
    EXPECT_FLOAT_EQ(bullets[k]->rotate, spins[k]) << k;
  }
}

TEST_F(BulletLevelTest, TheFanTurnsWithTheGivenRotation) {
  auto bullets = Pattern(2, 10).Init({0, 0}, Quat::FromZ(180), false, false);
  ASSERT_EQ(bullets.size(), 2u);
  // Two bullets take +10 and -10 with none in the middle. Added to 180 that makes 190, which reads
  // back as -170, and 170.
  EXPECT_NEAR(bullets[0]->transform().zAngle(), -170, 1e-3);
  EXPECT_NEAR(bullets[1]->transform().zAngle(), 170, 1e-3);
  EXPECT_LT(bullets[0]->initialUp.y, 0) << "fired down the screen: an enemy bullet";
}

TEST_F(BulletLevelTest, SpeedCarriesTheGlobalFactorAndFlagsFollowTheCall) {
  BulletLevel level = Pattern(2);
  // Hit points set on the template would stay on whatever the call asks for, so they are switched
  // off here to let the flags decide.
  level.bulletTemplate->GetComponent<Bullet>()->useHealth = false;
  auto bullets = level.Init({0, 0}, Quat::Identity(), true, true);
  for (Bullet* b : bullets) {
    EXPECT_FLOAT_EQ(b->speed, 10 * SerializationManagement::speed);
    EXPECT_TRUE(b->useHealth);
    EXPECT_TRUE(b->playerOnly);
  }
  // Firing the same level again with both flags off shows that the first salvo left no flags on
  // the shared template.
  auto plain = level.Init({0, 0}, Quat::Identity(), false, false);
  EXPECT_FALSE(plain[0]->useHealth);
  EXPECT_FALSE(plain[0]->playerOnly);
}

TEST_F(BulletLevelTest, TheTemplatesHitPointsStayOn) {
  BulletLevel level = Pattern(1);
  level.bulletTemplate->GetComponent<Bullet>()->useHealth = true;
  EXPECT_TRUE(level.Init({0, 0}, Quat::Identity(), false, false)[0]->useHealth);
}

TEST_F(BulletLevelTest, RandomSpreadStaysWithinTheRangeAndFollowsTheSeed) {
  BulletLevel level = Pattern(8, 20, 1);
  level.randomize = true;
  // The same seed before each salvo replays the same draws, so the two lists can be compared
  // exactly, without a tolerance.
  Random::Seed(5);
  std::vector<float> first;
  for (Bullet* b : level.Init({0, 0}, Quat::Identity(), false, false)) {
    float x = b->transform().position().x;
    EXPECT_GE(x, -1);
    EXPECT_LE(x, 1);
    first.push_back(x);
  }
  Random::Seed(5);
  std::vector<float> second;
  for (Bullet* b : level.Init({0, 0}, Quat::Identity(), false, false)) second.push_back(b->transform().position().x);
  EXPECT_EQ(first, second);
}

TEST_F(BulletLevelTest, FaultyPatternsGiveNoBullets) {
  // An amount of 0 is a valid way to fire nothing: the list is empty and no error is logged.
  BulletLevel none = Pattern(0);
  EXPECT_TRUE(none.Init({0, 0}, Quat::Identity(), false, false).empty());
  EXPECT_TRUE(errors.empty());

  // A level without a template does log an error. The errors pile up over the test, hence the
  // expected count of 1 here and 2 further down.
  BulletLevel missing;
  EXPECT_TRUE(missing.Init({0, 0}, Quat::Identity(), false, false).empty());
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("no bullet template"), std::string::npos) << errors[0];

  BulletLevel wrong;
  wrong.bulletTemplate = engine.CreateTemplate("crate");
  EXPECT_TRUE(wrong.Init({0, 0}, Quat::Identity(), false, false).empty());
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[1].find("'crate' has no Bullet"), std::string::npos) << errors[1];
}

} // namespace
} // namespace tf::test
