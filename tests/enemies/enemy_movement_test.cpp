// The enemy's own movement against moves made by game code: a pool placing a clone that is still
// alive, a generator carrying one.
#include "enemy_test_support.h"

namespace tf::test {
namespace {

using EnemyMovementTest = EnemyKindsTest;

TEST_F(EnemyMovementTest, AnEnemyMovedByGameCodeGoesOnFromItsNewPlace) {
  MakeRun(false);
  Enemy* e = MakeEnemy<Enemy>(100, {0, 5, 0}, 3);
  Step(6);
  ASSERT_LT(e->transform().position().y, 5);
  // The ring of a pool takes a clone that is still alive and places it at the top again.
  e->transform().SetPosition({3, 14, 0});
  Step(2);  // at least one physics step
  Vec3 p = e->transform().position();
  EXPECT_FLOAT_EQ(p.x, 3);
  EXPECT_LT(p.y, 14);
  EXPECT_GT(p.y, 14 - 0.5f);
  EXPECT_FLOAT_EQ(e->RB()->position().y, p.y);
}

} // namespace
} // namespace tf::test
