#include <string>
#include <vector>

#include <fmt/format.h>
#include <gtest/gtest.h>

#include "runtime/physics/physics_space.h"

namespace tf {
namespace {

b2Transform Identity() {
  b2Transform t;
  t.SetIdentity();
  return t;
}
b2Transform At(float x, float y) {
  b2Transform t;
  t.Set(b2Vec2(x, y), 0);
  return t;
}
const ShapeDesc kUnitBox{.kind = ShapeKind::Box, .size = {1, 1}};
const ShapeDesc kSmallCircle{.kind = ShapeKind::Circle, .radius = 0.25f};

// A space with a readable log of its events: "enter 1-2", "stay 1-2", "exit 1-2", "collide 1-2"
// (the numbers are the shapes' user values).
class SpaceTest : public ::testing::Test {
protected:
  BodyId Body(float x, float y, BodyKind kind = BodyKind::Kinematic) { return space.CreateBody(kind, b2Vec2(x, y), 0); }
  ShapeId Shape(BodyId body, uint64_t name, bool trigger = true, ShapeDesc desc = kUnitBox) {
    return space.CreateShape(body, desc, trigger, Identity(), b2Vec2(1, 1), name);
  }
  std::vector<std::string> StepAndDrain(std::function<void(const ContactEvent&)> also = {}) {
    space.Step();
    return Drain(also);
  }
  std::vector<std::string> Drain(std::function<void(const ContactEvent&)> also = {}) {
    std::vector<std::string> log;
    space.DrainEvents([&](const ContactEvent& e) {
      static const char* kNames[] = {"enter", "stay", "exit", "collide"};
      log.push_back(fmt::format("{} {}-{}", kNames[int(e.kind)], space.ShapeUser(e.a), space.ShapeUser(e.b)));
      if (also) also(e);
    });
    return log;
  }
  using Log = std::vector<std::string>;
  PhysicsSpace space;
};

TEST_F(SpaceTest, EnterStayExitAsShapesMeetAndPart) {
  const BodyId a = Body(0, 0), b = Body(5, 0);
  Shape(a, 1);
  Shape(b, 2);
  EXPECT_EQ(StepAndDrain(), Log{});
  space.MoveBody(b, b2Vec2(0.5f, 0));
  EXPECT_EQ(StepAndDrain(), (Log{"enter 1-2", "stay 1-2"}));  // a stay on the first step too
  EXPECT_EQ(StepAndDrain(), Log{"stay 1-2"});
  EXPECT_EQ(StepAndDrain(), Log{"stay 1-2"});
  space.MoveBody(b, b2Vec2(5, 0));
  EXPECT_EQ(StepAndDrain(), Log{"exit 1-2"});
  EXPECT_EQ(StepAndDrain(), Log{});
  EXPECT_EQ(space.BodyPosition(b).x, 5);
}

TEST_F(SpaceTest, OrderIsExitsThenEntersThenStaysEachByPair) {
  // Shapes 1..4 on separate bodies: 1 overlaps 2 and stays; 3 leaves 1; 4 enters 2 and 1.
  const BodyId b1 = Body(0, 0), b2 = Body(0.5f, 0), b3 = Body(-0.5f, 0), b4 = Body(10, 0);
  Shape(b1, 1);
  Shape(b2, 2);
  Shape(b3, 3);
  Shape(b4, 4);
  EXPECT_EQ(StepAndDrain(), (Log{"enter 1-2", "enter 1-3", "stay 1-2", "stay 1-3"}));  // 2 and 3 only touch
  space.MoveBody(b3, b2Vec2(-5, 0));
  space.MoveBody(b4, b2Vec2(0.25f, 0.5f));
  EXPECT_EQ(StepAndDrain(), (Log{"exit 1-3", "enter 1-4", "enter 2-4", "stay 1-2", "stay 1-4", "stay 2-4"}));
}

TEST_F(SpaceTest, PairsNeedABodyAndTwoDifferentBodies) {
  const BodyId body = Body(0, 0);
  Shape(body, 1);
  Shape(body, 2);  // same body: never a contact
  space.CreateShape({}, kUnitBox, true, At(0.5f, 0), b2Vec2(1, 1), 3);  // static
  space.CreateShape({}, kUnitBox, true, At(0.6f, 0), b2Vec2(1, 1), 4);  // static, touching 3
  EXPECT_EQ(StepAndDrain(), (Log{"enter 1-3", "enter 1-4", "enter 2-3", "enter 2-4",  //
                                 "stay 1-3", "stay 1-4", "stay 2-3", "stay 2-4"}));
}

TEST_F(SpaceTest, SolidPairsReportOnlyTheirEnter) {
  const BodyId a = Body(0, 0), b = Body(0.5f, 0), c = Body(0, 0.5f);
  Shape(a, 1, false);
  Shape(b, 2, false);
  Shape(c, 3, true);
  EXPECT_EQ(StepAndDrain(), (Log{"collide 1-2", "enter 1-3", "enter 2-3", "stay 1-3", "stay 2-3"}));
  EXPECT_EQ(StepAndDrain(), (Log{"stay 1-3", "stay 2-3"}));
  space.MoveBody(b, b2Vec2(5, 0));
  EXPECT_EQ(StepAndDrain(), (Log{"exit 2-3", "stay 1-3"}));
}

TEST_F(SpaceTest, RemovingAShapeEndsItsContactsAtOnce) {
  const BodyId a = Body(0, 0), b = Body(0.5f, 0);
  Shape(a, 1);
  const ShapeId two = Shape(b, 2);
  StepAndDrain();
  space.DestroyShape(two);
  EXPECT_EQ(space.ContactCount(), 0u);
  EXPECT_EQ(Drain(), Log{"exit 1-2"});
  EXPECT_EQ(StepAndDrain(), Log{});
  space.DestroyShape(two);  // a stale handle is harmless
  EXPECT_FALSE(space.IsAlive(two));
}

TEST_F(SpaceTest, RemovalInsideAHandlerSkipsWhatWasNotHandedOutYet) {
  // 1, 2 and 3 meet in the same step; the handler of "enter 1-2" removes shape 1: "enter 1-3" is
  // never handed out, so neither is an exit for it; 1-2 gets its exit, after the pending events.
  const BodyId a = Body(0, 0), b = Body(0.5f, 0), c = Body(-0.4f, 0);
  const ShapeId one = Shape(a, 1);
  Shape(b, 2);
  Shape(c, 3);
  const Log log = StepAndDrain([&](const ContactEvent& e) {
    if (e.kind == ContactKind::OverlapBegin && space.ShapeUser(e.b) == 2) space.DestroyShape(one);
  });
  EXPECT_EQ(log, (Log{"enter 1-2", "enter 2-3", "stay 2-3", "exit 1-2"}));
  EXPECT_EQ(space.ContactCount(), 1u);
}

TEST_F(SpaceTest, RemovedSlotsAreReusedOnlyAfterTheNextStep) {
  const BodyId a = Body(0, 0);
  const ShapeId one = Shape(a, 1);
  space.DestroyShape(one);
  const ShapeId two = Shape(a, 2);
  EXPECT_NE(two.index, one.index);
  space.Step();
  space.DestroyShape(two);
  space.Step();
  const ShapeId three = Shape(a, 3);
  EXPECT_TRUE(three.index == one.index || three.index == two.index);
  EXPECT_NE(three.generation, 0u);
}

TEST_F(SpaceTest, ManyRemovalsAfterAStepEachEndTheirOwnContacts) {
  // A crowd in mutual contact, then everything removed: every trigger pair exits exactly once.
  std::vector<ShapeId> shapes;
  for (int i = 0; i < 30; ++i) shapes.push_back(Shape(Body(0.01f * float(i), 0), uint64_t(i)));
  StepAndDrain();
  ASSERT_EQ(space.ContactCount(), 30u * 29u / 2u);
  size_t exits = 0;
  for (ShapeId s : shapes) {
    space.DestroyShape(s);
    exits += Drain().size();
  }
  EXPECT_EQ(exits, 30u * 29u / 2u);
  EXPECT_EQ(space.ContactCount(), 0u);
}

TEST_F(SpaceTest, KinematicBodiesGoWhereAskedThroughSolids) {
  space.CreateShape({}, kUnitBox, false, At(0, 0), b2Vec2(1, 1), 1);  // a static wall
  const BodyId k = Body(-3, 0);
  Shape(k, 2, false);
  space.MoveBody(k, b2Vec2(0.2f, 0));
  EXPECT_EQ(StepAndDrain(), Log{"collide 1-2"});
  EXPECT_FLOAT_EQ(space.BodyPosition(k).x, 0.2f);
}

TEST_F(SpaceTest, DynamicBodiesArePushedOutOfSolidsWithoutBounce) {
  space.CreateShape({}, kUnitBox, false, At(0, 0), b2Vec2(1, 1), 1);           // wall: x in [-0.5, 0.5]
  space.CreateShape({}, kUnitBox, true, At(-1.2f, 0), b2Vec2(1, 1), 3);        // a trigger pushes nothing
  const BodyId d = Body(-3, 0, BodyKind::Dynamic);
  Shape(d, 2, false, kSmallCircle);
  space.MoveBody(d, b2Vec2(-0.6f, 0));  // would sink 0.15 into the wall
  // (The trigger was made before the circle: its slot, and so its place in the pair, comes first.)
  EXPECT_EQ(StepAndDrain(), (Log{"collide 1-2", "enter 3-2", "stay 3-2"}));
  const float x = space.BodyPosition(d).x;
  EXPECT_NEAR(x, -0.745f, 1e-4f);  // out, up to the small allowed overlap
  EXPECT_TRUE(space.BodyMoved(d));
  // Resting against it, and pressing on: one collision enter in all, no drift back.
  for (int i = 0; i < 3; ++i) {
    space.MoveBody(d, b2Vec2(space.BodyPosition(d).x + 0.05f, 0));
    EXPECT_EQ(StepAndDrain(), Log{"stay 3-2"});
  }
  EXPECT_NEAR(space.BodyPosition(d).x, x, 1e-4f);
}

TEST_F(SpaceTest, TwoDynamicBodiesShareThePush) {
  const BodyId l = Body(-0.4f, 0, BodyKind::Dynamic), r = Body(0.4f, 0, BodyKind::Dynamic);
  Shape(l, 1, false);
  Shape(r, 2, false);
  space.Step();
  EXPECT_NEAR(space.BodyPosition(l).x, -0.4975f, 1e-3f);
  EXPECT_NEAR(space.BodyPosition(r).x, 0.4975f, 1e-3f);
}

TEST_F(SpaceTest, QueriesFindShapesWhereTheyAre) {
  Shape(Body(0, 0), 1, true);
  Shape(Body(0, 3), 2, false, kSmallCircle);
  space.CreateShape({}, kUnitBox, false, At(0, 6), b2Vec2(1, 1), 3);
  std::vector<uint32_t> slots;
  space.OverlapCircle(b2Vec2(0, 1.5f), 1.3f, slots);
  ASSERT_EQ(slots.size(), 2u);
  EXPECT_EQ(space.ShapeUser(slots[0]), 1u);
  EXPECT_EQ(space.ShapeUser(slots[1]), 2u);
  uint32_t slot;
  RayHit hit;
  ASSERT_TRUE(space.Raycast(b2Vec2(0, 1), b2Vec2(0, 5), slot, hit));  // any length of direction
  EXPECT_EQ(space.ShapeUser(slot), 2u);
  EXPECT_NEAR(hit.distance, 1.75f, 1e-4f);
  EXPECT_NEAR(hit.point.y, 2.75f, 1e-4f);
  EXPECT_FALSE(space.Raycast(b2Vec2(0, 1), b2Vec2(0, 0), slot, hit));
  EXPECT_FALSE(space.Raycast(b2Vec2(5, 0), b2Vec2(0, 1), slot, hit));
}

} // namespace
} // namespace tf
