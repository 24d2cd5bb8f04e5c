// The shipped "Castle" template: its guns wait hidden until the castle is armed, then aim at the
// tank and fire; the tank's bullets bring them down, and the castle turns to ruins and wins.
#include "enemies/aiming_enemy.h"
#include "enemies/castle.h"
#include "enemy_test_support.h"
#include "levels/level_setup.h"
#include "player/bullet.h"
#include "runtime/audio/audio_library.h"
#include "runtime/data/templates.h"
#include "runtime/render/sprite.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

class CastleTemplateTest : public EnemyKindsTest {
protected:
  CastleTemplateTest() {
    Paths::SetAssetsDir(ShippedAssets());
    RegisterLevelArt();
    AudioLibrary::Load(Paths::AssetsDir() / "audio");
  }
};

TEST_F(CastleTemplateTest, GunsWaitHiddenThenFallToTheTanksBulletsAndTheCastleTurnsToRuins) {
  GameManagement* run = MakeRun(true, {0, -10, 0});
  GameObject* t = Templates::Find("Castle");
  ASSERT_TRUE(t);
  Castle* castle = Instantiate(*t, Vec3{0, 6, 0}, Quat::Identity())->GetComponent<Castle>();
  ASSERT_TRUE(castle);
  ASSERT_FALSE(castle->defenders.empty());
  auto* art = castle->gameObject().GetComponent<Sprite>();
  ASSERT_TRUE(art && art->sprite);
  const SpriteImage* standing = art->sprite.get();
  for (const auto& d : castle->defenders) {
    ASSERT_TRUE(d);
    EXPECT_FALSE(d->gameObject().shown()) << "silent until armed";
    EXPECT_TRUE(d->gameObject().GetComponent<AimingEnemy>());
  }
  StepSeconds(2);
  EXPECT_FALSE(castle->dead);
  castle->Init();
  Step(2);
  EXPECT_EQ(run->enemies.Count(), int(castle->defenders.size()));
  // The tank's bullets, one per gun and frame, until every gun is down.
  BulletLevel shot;
  shot.bulletTemplate = Templates::Find("Player Bullet");
  shot.speed = 30;
  for (int frame = 0; frame < 600 && !castle->dead; ++frame) {
    for (const auto& d : castle->defenders) {
      if (!d || d->CurrentHealth() <= 0) continue;
      Vec2 at = d->transform().position().xy();
      for (Bullet* b : shot.Init(at - Vec2{0, 1.2f}, Quat::Identity(), false, false)) b->damage = 40;
    }
    Step();
  }
  ASSERT_TRUE(castle->dead);
  EXPECT_NE(art->sprite.get(), standing) << "ruins after the fall";
  EXPECT_GT(run->kills, 0);
  StepSeconds(2.2f);
  EXPECT_TRUE(run->won);
}

} // namespace
} // namespace tf::test
