// The tank's body: following the dragged finger, the play-field limits, contacts, shield, death.
#include "player/bullet.h"
#include "player_test_support.h"
#include "save/serialization_management.h"

namespace tf::test {
namespace {

class BodyTest : public PlayerTest {
protected:
  // The camera is needed to turn world points into the pixels that the injected pointer works
  // with.
  BodyTest() { SceneCamera(); }
  /// Puts the finger down at a world point, relays the press, and steps one frame.
  void Press(Player& tank, Vec2 world) {
    Input::InjectPointerDown(PixelOf(world));
    // Injected input becomes readable once a frame has run, so the press is relayed after the
    // step. The tank has not yet begun to follow at that point.
    Step();
    tank.HandlePointerDownEvent(false);
  }
  // No frame is stepped here, so each test decides how long the tank has to follow the new point.
  void Drag(Vec2 world) { Input::InjectPointerMove(PixelOf(world)); }
  void Release(Player& tank, Vec2 world) {
    Input::InjectPointerUp(PixelOf(world));
    Step();
    tank.HandlePointerUpEvent();
  }
  static Vec2 At(const Player& tank) { return tank.transform().position().xy(); }
};

TEST_F(BodyTest, KeepsTheOffsetItHadToTheFinger) {
  Player* tank = SpawnTank({0, -8});
  // The offset is tank minus finger: (0 - 1, -8 + 10) = (-1, 2). After the drag to (4, -6) the
  // tank therefore settles at (4 - 1, -6 + 2) = (3, -4).
  Press(*tank, {1, -10});
  ASSERT_TRUE(tank->clickOffset);
  EXPECT_NEAR(tank->clickOffset->x, -1, 0.05f);
  EXPECT_NEAR(tank->clickOffset->y, 2, 0.05f);
  Drag({4, -6});
  StepSeconds(2);
  EXPECT_NEAR(At(*tank).x, 3, 0.06f);
  EXPECT_NEAR(At(*tank).y, -4, 0.06f);
}

TEST_F(BodyTest, CoversAFifthOfTheWayPerPhysicsStep) {
  Player* tank = SpawnTank({0, -8});
  Press(*tank, {0, -8});
  Drag({5, -8});
  Step(1, 0.02f);  // the move reaches the pointer position
  float x0 = At(*tank).x;
  Step(1, 0.02f);
  float x1 = At(*tank).x;
  // The step is a fifth of what is left, not of the whole way: from x0 = 1 it would cover (5 - 1)
  // x 0.2 = 0.8. Measuring from x0 makes the check independent of how far the first frame got.
  EXPECT_NEAR(x1 - x0, (5 - x0) * 0.2f, 0.02f);
}

TEST_F(BodyTest, StopsFollowingWhenReleased) {
  Player* tank = SpawnTank({0, -8});
  Press(*tank, {0, -8});
  Release(*tank, {0, -8});
  EXPECT_FALSE(tank->clickOffset);
  EXPECT_FALSE(tank->inputPos);
  // The finger is down again, but HandlePointerDownEvent is not called, so no offset is taken and
  // the tank has nothing to follow.
  Input::InjectPointerDown(PixelOf({5, -8}));
  StepSeconds(1);
  EXPECT_NEAR(At(*tank).x, 0, 1e-3) << "a press not relayed to the tank does not move it";
}

TEST_F(BodyTest, APressWithoutAFingerChangesNothing) {
  Player* tank = SpawnTank();
  tank->HandlePointerDownEvent(false);
  EXPECT_FALSE(tank->clickOffset);
  Vec2 pos;
  EXPECT_FALSE(tank->GetPointerPosition(pos));
}

TEST_F(BodyTest, AFarPressGrabsUnlessTheIntersectionIsChecked) {
  Player* tank = SpawnTank({0, -8});
  Press(*tank, {6, 10});
  EXPECT_TRUE(tank->clickOffset) << "the level relays presses without the check";
  // This releases the tank while the injected finger stays down, so the same far point can be
  // tried again with the check on. No frame runs while it is grabbed, so the tank is still at (0,
  // -8).
  tank->HandlePointerUpEvent();
  tank->HandlePointerDownEvent(true);
  EXPECT_FALSE(tank->clickOffset) << "farther than the collider's size (1.5, 2)";
  Release(*tank, {6, 10});
  // This point is (0.5, 1) away from the tank, within the collider's size on both axes, so the
  // checked press grabs.
  Press(*tank, {0.5f, -7});
  tank->HandlePointerUpEvent();
  tank->HandlePointerDownEvent(true);
  EXPECT_TRUE(tank->clickOffset);
}

struct LimitCase {
  const char* name;
  Vec2 drag;
  Vec2 expected;
};

class LimitTest : public BodyTest, public ::testing::WithParamInterface<LimitCase> {};

TEST_P(LimitTest, DraggingStopsAtTheLimits) {
  const LimitCase c = GetParam();
  Player* tank = SpawnTank({0, -8});
  Press(*tank, {0, -8});
  // The press was on the tank's own centre, so the offset is zero and the dragged point is exactly
  // where the tank wants to go.
  Drag(c.drag);
  // The tank closes in by a fraction per step, so it needs this time to come within the tolerance
  // of the limit.
  StepSeconds(3);
  EXPECT_NEAR(At(*tank).x, c.expected.x, 0.05f);
  EXPECT_NEAR(At(*tank).y, c.expected.y, 0.05f);
}

// top = 32 / 2 - 1 = 15, bottom = 3 - 15 = -12, half width = 16 / 2 - 0.5 = 7.5
INSTANTIATE_TEST_SUITE_P(Field, LimitTest,
                         ::testing::Values(LimitCase{"Top", {0, 15.9f}, {0, 15}},
                                           LimitCase{"Bottom", {0, -15.9f}, {0, -12}},
                                           LimitCase{"Right", {7.95f, -8}, {7.5f, -8}},
                                           LimitCase{"Left", {-7.95f, -8}, {-7.5f, -8}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(BodyTest, ATankPushedBelowIsLiftedAndDrawnToTheMiddle) {
  Player* tank = SpawnTank({4, -14});
  Step(1, 0.02f);
  EXPECT_NEAR(At(*tank).y, -12, 1e-3);
  // The pull is taken from y before the lift: 14 x 0.1 = 1.4, giving x = 2.6. Using the lifted y
  // of -12 would give 1.2 and x = 2.8.
  EXPECT_NEAR(At(*tank).x, 4 - 1.4f, 1e-3) << "a tenth of |y| toward x = 0";
}

TEST_F(BodyTest, NearTheMiddleThePullStopsAtTheCentreLine) {
  Player* tank = SpawnTank({0.5f, -14});
  Step(1, 0.02f);
  EXPECT_NEAR(At(*tank).y, -12, 1e-3);
  EXPECT_NEAR(At(*tank).x, 0, 1e-4) << "1.4 toward the middle would overshoot to -0.9";
}

TEST_F(BodyTest, AtTheMiddleItIsOnlyLifted) {
  Player* tank = SpawnTank({0, -14});
  Step(1, 0.02f);
  EXPECT_NEAR(At(*tank).y, -12, 1e-3);
  EXPECT_NEAR(At(*tank).x, 0, 1e-4);
}

TEST_F(BodyTest, WithoutBoundsTheTankMayLeave) {
  GameObject* t = TankTemplate();
  // The start at (9, -14) lies outside both the side limit of 7.5 and the bottom limit of -12, so
  // either correction would show.
  t->GetComponent<Player>()->stayInsideBounds = false;
  Player* tank = SpawnTank(t, {9, -14});
  Step(3, 0.02f);
  EXPECT_NEAR(At(*tank).x, 9, 1e-4);
  EXPECT_NEAR(At(*tank).y, -14, 1e-4);
}

// --- contacts ---

TEST_F(BodyTest, EnemyBulletsHurtOwnBulletsDoNot) {
  Player* tank = SpawnTank();
  Bullet* theirs = FireBullet(false, {5, 5}, 30);
  // The contact is delivered by calling the handler and no frame is stepped, so the loss of 30
  // comes from this call alone.
  tank->OnOverlapBegin(*theirs->gameObject().GetComponent<Collider>());
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 70);
  Bullet* mine = FireBullet(true, {5, 5}, 30);
  tank->OnOverlapBegin(*mine->gameObject().GetComponent<Collider>());
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 70);
}

TEST_F(BodyTest, TheShieldStopsBulletsBeamsAndRams) {
  GameObject* t = TankTemplate();
  GameObject* shield = engine.CreateTemplate("shield", &t->transform());
  shield->SetTag("Shelter");
  shield->SetShown(false);
  t->GetComponent<Player>()->shelter = shield;
  Player* tank = SpawnTank(t);
  tank->EnableShelter();
  // The shield is read through the tank, because the spawned clone has its own copy and the
  // template's one stays as it was.
  EXPECT_TRUE(tank->shelter->shown());
  tank->OnOverlapBegin(*FireBullet(false, {5, 5}, 30)->gameObject().GetComponent<Collider>());
  tank->OnOverlapStay(Thing("BossLesser"));
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 100);
  tank->DisableShelter();
  // The same contact that was harmless under the shield now costs one point, which shows that the
  // shield made the difference.
  tank->OnOverlapStay(Thing("BossLesser"));
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 99);
}

struct BeamCase {
  int32_t maxHealth;
  int32_t perStep;
};

class BeamTest : public BodyTest, public ::testing::WithParamInterface<BeamCase> {};

TEST_P(BeamTest, EnemyBeamsCostByStrength) {
  Player* tank = SpawnTank(TankTemplate(GetParam().maxHealth));
  tank->OnOverlapStay(Thing("BossLesser"));
  EXPECT_EQ(tank->healthHandler()->maxHealth - tank->healthHandler()->CurrentHealth(), GetParam().perStep);
}

// The values fit one point per full 400 of maximum health, with a minimum of 1: 799 still costs 1,
// 800 costs 2 and 1200 costs 3.
INSTANTIATE_TEST_SUITE_P(Strengths, BeamTest,
                         ::testing::Values(BeamCase{100, 1}, BeamCase{799, 1}, BeamCase{800, 2}, BeamCase{1200, 3}));

TEST_F(BodyTest, OtherStayingThingsDoNothing) {
  Player* tank = SpawnTank();
  tank->OnOverlapStay(Thing("Enemy"));
  tank->OnOverlapBegin(Thing("Enemy"));
  EXPECT_EQ(tank->healthHandler()->CurrentHealth(), 100);
}

// --- death ---

TEST_F(BodyTest, DeathLeavesItsEffectAndLosesTheRunOnce) {
  GameObject* t = TankTemplate(100);
  t->GetComponent<Player>()->dieEffect = engine.CreateTemplate("wreck");
  Player* tank = SpawnTank(t, {2, -8});
  Ref<Player> ref(tank);
  // The request is clamped to 0 and already kills the tank through the health handler. The direct
  // Die() that follows comes before any frame, so the tank still exists and has to ignore the
  // repeat.
  tank->healthHandler()->SetCurrentHealth(-50);
  tank->Die();  // the controller's Lose() tells the tank again
  EXPECT_EQ(run.loses, 1);
  Step();
  EXPECT_FALSE(ref);
  std::vector<GameObject*> wrecks;
  // The wreck is searched among the scene's roots, since it has to outlive the tank. A count of
  // one also shows that the repeated Die() left no second effect.
  for (GameObject* root : engine.activeScene().roots())
    if (root->name().starts_with("wreck")) wrecks.push_back(root);
  ASSERT_EQ(wrecks.size(), 1u);
  EXPECT_FLOAT_EQ(wrecks[0]->transform().position().x, 2);
  Ref<GameObject> wreck(wrecks[0]);
  // The effect removes itself after about five seconds, and the Ref turns false once it is gone.
  StepSeconds(5.1f);
  EXPECT_FALSE(wreck);
}

TEST_F(BodyTest, AHiddenTankIgnoresARelease) {
  Player* tank = SpawnTank();
  Press(*tank, {0, -8});
  tank->gameObject().SetShown(false);
  tank->HandlePointerUpEvent();
  EXPECT_TRUE(tank->clickOffset);
}

TEST_F(BodyTest, ATankThatKeepsItsBulletsAssignedDropsThemWhenHidden) {
  GameObject* t = TankTemplate();
  t->GetComponent<Player>()->assignToParent = true;
  Player* tank = SpawnTank(t);
  StepSeconds(0.5f);
  ASSERT_FALSE(LiveBullets().empty());
  // Hiding the tank replaces its bullets parent. The old one is kept in a Ref to see it go,
  // because the new one has the same name and could not be told apart by that.
  Ref<Transform> oldParent = tank->bulletsParent;
  tank->gameObject().SetShown(false);
  Step();
  EXPECT_TRUE(LiveBullets().empty());
  EXPECT_FALSE(oldParent);
  ASSERT_TRUE(tank->bulletsParent);
  EXPECT_EQ(tank->bulletsParent->gameObject().name(), "Player Bullets");
}

TEST_F(BodyTest, BulletsStayWhenTheTankIsHiddenByDefault) {
  Player* tank = SpawnTank();
  StepSeconds(0.5f);
  size_t flying = LiveBullets().size();
  ASSERT_GT(flying, 0u);
  tank->gameObject().SetShown(false);
  Step();
  // A hidden tank fires nothing new, so an equal count means that no bullet was dropped.
  EXPECT_EQ(LiveBullets().size(), flying);
}

} // namespace
} // namespace tf::test
