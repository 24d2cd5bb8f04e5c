// Gems: the curved path to the top, and a call that flies its own gems and says when they are gone.
#include <gtest/gtest.h>

#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "widgets/gems_animation.h"

namespace tf::test {
namespace {

// Going straight up by 15 with smooth 10, the midpoint lies 5 to the left, half of smooth, at (-5,
// 7.5). Equal ends have no direction to bulge from and must give the point itself, and a t of 2 is
// held to the end of the path.
TEST(GemsPath, BulgesToTheLeftOfItsDirection) {
  GemsAnimation gems;
  gems.smooth = 10;
  struct Case {
    Vec3 a, b;
    float t;
    Vec3 at;
  };
  for (const Case& c : {Case{{0, 0, 0}, {0, 15, 0}, 0, {0, 0, 0}}, Case{{0, 0, 0}, {0, 15, 0}, 1, {0, 15, 0}},
                        Case{{0, 0, 0}, {0, 15, 0}, 0.5f, {-5, 7.5f, 0}}, Case{{2, 3, 0}, {2, 3, 0}, 0.5f, {2, 3, 0}},
                        Case{{0, 0, 0}, {0, 15, 0}, 2, {0, 15, 0}}}) {
    const Vec3 p = gems.Lerp(c.a, c.b, c.t);
    EXPECT_NEAR(p.x, c.at.x, 1e-4f) << c.t;
    EXPECT_NEAR(p.y, c.at.y, 1e-4f) << c.t;
  }
}

class GemsTest : public EngineTest {};

TEST_F(GemsTest, GemsFlyToTheTopAndGo) {
  GemsAnimation gems;
  gems.gemTemplate = engine.CreateTemplate("gem");
  gems.count = 3;
  GameObject* enemy = engine.CreateObject("enemy");
  enemy->transform().SetPosition({2, -4, 0});
  EventManager::GetInstance();
  bool finished = false;
  gems.Animate(enemy->transform(), [&] { finished = true; });
  auto live = [&] {
    int n = 0;
    // `rfind("gem", 0) == 0` is true only for names that begin with "gem". Gems already marked for
    // destruction are not counted.
    for (GameObject* root : engine.activeScene().roots()) n += root->name().rfind("gem", 0) == 0 && !root->IsBeingDestroyed();
    return n;
  };
  // All three gems exist as soon as Animate returns, and the template is not counted among the
  // scene's roots.
  EXPECT_EQ(live(), 3);
  StepSeconds(1.1f);
  EXPECT_FALSE(finished);
  StepSeconds(0.3f);
  EXPECT_TRUE(finished);
  EXPECT_EQ(live(), 0);
}

TEST_F(GemsTest, NoGemsStillFinish) {
  GemsAnimation gems;
  // No template is set either, so a call for zero gems must finish without one.
  gems.count = 0;
  GameObject* enemy = engine.CreateObject("enemy");
  EventManager::GetInstance();
  bool finished = false;
  gems.Animate(enemy->transform(), [&] { finished = true; });
  StepSeconds(1.4f);
  EXPECT_TRUE(finished);
}

} // namespace
} // namespace tf::test
