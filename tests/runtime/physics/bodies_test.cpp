// Rigid bodies: position and rotation requests, transforms moved by code, pushing out, and the
// links between colliders and bodies as the hierarchy changes.
#include <gmock/gmock.h>

#include "physics_fixture.h"
#include "runtime/core/game_object.h"

namespace tf::test {
namespace {

TEST_F(PhysicsTest, RequestsTakeEffectAtTheStepAndTheLastOneWins) {
  GameObject* o = Body("tank", {0, 0});
  o->transform().SetPosition({0, 0, 2});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->MovePosition({5, 5});
  rb->MovePosition({1, 2});
  // A request is merely stored: the position reads as before until the step runs. The second
  // request replaces the first and is not added to it.
  EXPECT_EQ(rb->position(), (Vec2{0, 0}));
  Physics();
  EXPECT_EQ(rb->position(), (Vec2{1, 2}));
  EXPECT_EQ(o->transform().position(), (Vec3{1, 2, 2})) << "z is kept";
  Physics();
  EXPECT_EQ(rb->position(), (Vec2{1, 2})) << "no request, no movement";
}

TEST_F(PhysicsTest, ATransformMovedByCodeMovesTheBodyButARequestOfTheSameStepWins) {
  GameObject* o = Body("tank", {0, 0});
  auto* rb = o->GetComponent<Rigidbody>();
  o->transform().SetPosition({3, 0, 0});
  Physics();
  EXPECT_EQ(rb->position(), (Vec2{3, 0}));
  rb->MovePosition({4, 1});
  // Both happen before the same step. The requested (4, 1) is used and then written back to the
  // transform, so the -7 is lost.
  o->transform().SetPosition({-7, 0, 0});
  Physics();
  EXPECT_EQ(rb->position(), (Vec2{4, 1}));
  EXPECT_EQ(o->transform().position(), (Vec3{4, 1, 0}));
}

TEST_F(PhysicsTest, RotationRequestsTurnAboutZ) {
  GameObject* o = Body("missile", {0, 0});
  // The half extents are 0.1 by 1. After a quarter turn they swap, which gives bounds of 1 along x
  // and 0.1 along y.
  BoxCollider* box = Box(o, {0.2f, 2});
  auto* rb = o->GetComponent<Rigidbody>();
  rb->MoveRotation(90);
  Physics();
  EXPECT_NEAR(rb->rotation(), 90, 1e-4f);
  EXPECT_NEAR(o->transform().zAngle(), 90, 1e-3f);
  EXPECT_NEAR(box->boundsMax().x, 1, 1e-4f) << "the long side now lies along x";
  EXPECT_NEAR(box->boundsMax().y, 0.1f, 1e-4f);
}

TEST_F(PhysicsTest, ADynamicBodyStopsAtASolidWallWithoutBouncing) {
  Box(Object("wall", {2, 0}), {1, 4}, false);  // its left face at x = 1.5
  GameObject* tank = Body("tank", {0, 0}, RigidbodyType::Dynamic);
  Box(tank, {1, 1}, false);
  auto* rb = tank->GetComponent<Rigidbody>();
  // Each request starts from where the last step left the body. Unhindered, ten moves of 0.3 would
  // reach x = 3, beyond the wall.
  for (int i = 0; i < 10; ++i) {
    rb->MovePosition(rb->position() + Vec2{0.3f, 0});
    Physics();
  }
  // The tank is 1 wide, so its right face meets the wall at 1.5 when its centre is at 1.0. The
  // expected 1.005 leaves an overlap of 0.005 between the two while it rests.
  EXPECT_NEAR(rb->position().x, 1.005f, 1e-3f);
  EXPECT_NEAR(tank->transform().position().x, rb->position().x, 1e-6f);
  EXPECT_EQ(Take(), (Log{"wall collide tank", "tank collide wall"})) << "one enter while it rests there";
}

TEST_F(PhysicsTest, AKinematicBodyGoesThroughSolids) {
  Box(Object("wall", {2, 0}), {1, 4}, false);
  GameObject* boss = Body("boss", {0, 0});
  Box(boss, {1, 1}, false);
  boss->GetComponent<Rigidbody>()->MovePosition({2, 0});
  Physics();
  // Exact equality on purpose: a kinematic body lands where it was told to, here right on the
  // wall's centre.
  EXPECT_EQ(boss->transform().position().x, 2);
  boss->GetComponent<Rigidbody>()->bodyType = RigidbodyType::Dynamic;
  Physics();
  EXPECT_NEAR(std::abs(boss->transform().position().y), 0, 1e-6f);
  // With both centres on the same point, left and right are equally near, so the test fixes the
  // axis (y stays 0) but not the side.
  EXPECT_NE(boss->transform().position().x, 2) << "as a dynamic body it is pushed out";
}

TEST_F(PhysicsTest, ABodyAddedLaterTakesTheCollidersAlong) {
  GameObject* crate = Object("crate", {0, 0});
  BoxCollider* box = Box(crate, {1, 1});
  Physics();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  auto* rb = crate->AddComponent<Rigidbody>();
  rb->bodyType = RigidbodyType::Kinematic;
  // No step runs between adding the body and this check: the link is made as soon as the component
  // is added.
  EXPECT_EQ(box->attachedRigidbody(), rb);
  rb->MovePosition({4, 0});
  Physics();
  // The collider follows its new body: 4 - 0.5 = 3.5.
  EXPECT_NEAR(box->boundsMin().x, 3.5f, 1e-5f);
}

TEST_F(PhysicsTest, AColliderReparentedUnderABodyMovesWithIt) {
  GameObject* tank = Body("tank", {0, 0});
  GameObject* shield = Object("shield", {0, 2});
  Box(shield, {1, 1});
  Box(Body("enemy", {5, 2}), {1, 1});
  shield->transform().SetParent(&tank->transform());
  // The shield sits 2 above the tank, so this takes it to (4.6, 2), overlapping the enemy at (5,
  // 2). The tank itself has no collider.
  tank->GetComponent<Rigidbody>()->MovePosition({4.6f, 0});
  Physics();
  EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(), tank->GetComponent<Rigidbody>());
  // A contact of a child collider is heard by the child and by the body above it. The enemy hears
  // it once, under the name of the collider's own object.
  EXPECT_EQ(Take(), (Log{"shield enter enemy", "tank enter enemy", "enemy enter shield",  //
                         "shield stay enemy", "tank stay enemy", "enemy stay shield"}));
  // Detaching keeps the world position, so the shield stays at 4.6 while the tank goes back to 0.
  shield->transform().SetParent(nullptr);
  tank->GetComponent<Rigidbody>()->MovePosition({0, 0});
  Physics();
  EXPECT_EQ(shield->GetComponent<Collider>()->attachedRigidbody(), nullptr);
  EXPECT_NEAR(shield->transform().position().x, 4.6f, 1e-5f) << "left behind";
}

TEST_F(PhysicsTest, DisablingTheBodyLeavesTheColliderStatic) {
  Box(Body("enemy", {0, 0}), {1, 1});
  GameObject* mine = Body("mine", {0.5f, 0});
  BoxCollider* box = Box(mine, {1, 1});
  Physics();
  // Drops the lines of the first meeting, so that the next check sees nothing but the exits.
  Take();
  mine->GetComponent<Rigidbody>()->SetEnabled(false);
  // The exits come from SetEnabled itself, without a step. Both sides hear them because the mine's
  // object is still active.
  EXPECT_EQ(Take(), (Log{"enemy exit mine", "mine exit enemy"}));
  Physics();
  EXPECT_EQ(box->attachedRigidbody(), nullptr);
  // The enemy's body is enough for the pair to meet again. The order of the lines is left open
  // here.
  EXPECT_THAT(Take(), ::testing::UnorderedElementsAre("enemy enter mine", "mine enter enemy", "enemy stay mine",
                                                      "mine stay enemy"))
      << "met again, now as a static collider";
}

} // namespace
} // namespace tf::test
