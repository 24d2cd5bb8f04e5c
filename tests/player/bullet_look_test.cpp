// The "large bullets" setting scales an enemy bullet's picture when it is shown, and never its
// collider: the bullet's own object keeps its scale.
#include <gtest/gtest.h>

#include "player/bullet_look.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "support/engine_harness.h"
#include "support/save_store_test.h"

namespace tf::test {
namespace {

class BulletLookTest : public SaveStoreTest {};

TEST_F(BulletLookTest, TheSettingScalesThePictureEachTimeTheBulletIsShown) {
  GameObject* bullet = engine.CreateObject("Bullet");
  GameObject* look = engine.CreateObject("Look", &bullet->transform());
  auto* picture = look->AddComponent<BulletLook>();
  picture->largeScale = 1.5f;
  Step();
  EXPECT_EQ(look->transform().localScale().x, 1);
  SerializationManagement::SetLargeBullets(true);
  bullet->SetShown(false);
  bullet->SetShown(true);  // taken from its pool again
  EXPECT_EQ(look->transform().localScale().x, 1.5f);
  EXPECT_EQ(look->transform().localScale().y, 1.5f);
  EXPECT_EQ(bullet->transform().localScale().x, 1);
  SerializationManagement::SetLargeBullets(false);
  bullet->SetShown(false);
  bullet->SetShown(true);
  EXPECT_EQ(look->transform().localScale().x, 1);
}

} // namespace
} // namespace tf::test
