// The jointed-limb solver: the worked example, reach, the angle multiplier, the hint's side, the
// final bone, the component in a scene, and never a NaN from degenerate chains.
#include <cmath>

#include "bosses/ik/global_ik.h"
#include "bosses/ik/ik_normal_chain.h"
#include "runtime/core/game_object.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

using ik::IKNormalChain;

// The bound is absolute, which suits the coordinates here: they stay within a few units of the
// origin, and the expected values come out of square roots and angles in float arithmetic.
constexpr float kEps = 1e-4f;

// The parts are compared one by one, so a failure names the axis that is off, with the optional
// text beside it.
void ExpectNear(Vec3 a, Vec3 b, const char* what = "") {
  EXPECT_NEAR(a.x, b.x, kEps) << what;
  EXPECT_NEAR(a.y, b.y, kEps) << what;
  EXPECT_NEAR(a.z, b.z, kEps) << what;
}

// Infinity is refused as well as NaN, since a division by a zero length can give either one.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

class IKTest : public EngineTest {
protected:
  /// Joints at the given world positions, each a child of the one before (the root at the top).
  std::vector<Ref<Transform>> Joints(std::vector<Vec3> at) {
    // Each joint becomes the parent of the next, so turning one carries all later joints with it;
    // the UpdateBones tests rely on this. The position is set after parenting and is a world
    // position. An empty list gives an empty chain.
    std::vector<Ref<Transform>> out;
    Transform* parent = nullptr;
    for (Vec3 p : at) {
      GameObject* o = engine.CreateObject("joint", parent);
      o->transform().SetPosition(p);
      out.emplace_back(&o->transform());
      parent = &o->transform();
    }
    return out;
  }
  /// The chain of two bones of length 1 along x from the origin.
  IKNormalChain TwoBones() { return IKNormalChain(Joints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}})); }
};

TEST_F(IKTest, ConstructionReadsBonesFromTheJointsAndAimsAtTheTip) {
  // Three joints make two bones, whose lengths are the distances between neighbours: 2 along y,
  // then 3 along x. With no final bone the target starts on the last joint.
  IKNormalChain chain(Joints({{0, 0, 0}, {0, 2, 0}, {3, 2, 0}}));
  ASSERT_EQ(chain.bones.size(), 2u);
  EXPECT_EQ(chain.points.size(), 3u);
  EXPECT_FLOAT_EQ(chain.GetBoneLength(0), 2);
  EXPECT_FLOAT_EQ(chain.GetBoneLength(1), 3);
  ExpectNear(chain.bones[0].up, {0, 1, 0});
  ExpectNear(chain.bones[1].up, {1, 0, 0});
  ExpectNear(chain.target, {3, 2, 0});
  EXPECT_FALSE(chain.includeFinal);
  EXPECT_FLOAT_EQ(chain.angleMultiplier, 1);

  // A direction and a length add a bone past the last joint, so two joints now give two bones and
  // three points. The starting target moves to the new tip: (0, 2, 0) plus 1.5 along x.
  IKNormalChain withFinal(Joints({{0, 0, 0}, {0, 2, 0}}), {1, 0, 0}, 1.5f);
  EXPECT_EQ(withFinal.bones.size(), 2u);
  EXPECT_EQ(withFinal.points.size(), 3u);
  EXPECT_TRUE(withFinal.includeFinal);
  ExpectNear(withFinal.target, {1.5f, 2, 0});
}

TEST_F(IKTest, TheWorkedExampleBendsTheFirstBoneSixtyDegreesAndReachesTheTarget) {
  // Root, elbow and target form a triangle with three sides of 1, so the cosine at the root is (1
  // + 1 - 1) / (2 * 1 * 1) = 0.5, which is 60 degrees. The elbow lands at (cos 60, sin 60), on the
  // positive y side where the hint lies.
  IKNormalChain chain = TwoBones();
  chain.target = {1, 0, 0};
  chain.hint = {0, 1, 0};
  chain.GetPoints();  // the first solve has no plane yet: it lies straight
  const auto& p = chain.GetPoints();
  ExpectNear(p[0], {0, 0, 0}, "root");
  ExpectNear(p[1], {0.5f, std::sqrt(0.75f), 0}, "elbow: c = 0.5");
  ExpectNear(p[2], {1, 0, 0}, "the tip reaches the target");
}

TEST_F(IKTest, TheFirstSolveLiesStraightTowardTheTarget) {
  IKNormalChain chain = TwoBones();
  chain.target = {1, 0, 0};
  chain.hint = {0, 1, 0};
  const auto& p = chain.GetPoints();
  // Root and target both lie on the x axis, so y = 0 at each point means no bend, although the
  // hint is off the axis.
  for (const Vec3& q : p) EXPECT_NEAR(q.y, 0, kEps);
}

TEST_F(IKTest, ATargetBeyondReachLaysTheChainStraightTowardIt) {
  IKNormalChain chain = TwoBones();
  chain.hint = {0, 1, 0};
  // The bones reach 2 units in all and the target is 10 away, so the tip must stop at y = 2 with
  // both bones at full length.
  chain.target = {0, 10, 0};
  chain.GetPoints();
  const auto& p = chain.GetPoints();
  ExpectNear(p[1], {0, 1, 0});
  ExpectNear(p[2], {0, 2, 0});
}

TEST_F(IKTest, TheMultiplierScalesEveryBendAndTheHintChoosesTheSide) {
  struct Case {
    float multiplier;
    Vec3 hint;
    Vec3 elbow;
  };
  const float h = std::sqrt(0.75f);
  // The multiplier scales the angle at the root, not the elbow's offset: 60 * 2 = 120 degrees puts
  // the elbow at x = -0.5 with the same height as before.
  const Case cases[] = {
      {1, {0, 1, 0}, {0.5f, h, 0}},     // the plain bend: 60 degrees
      {0, {0, 1, 0}, {1, 0, 0}},        // no bend: straight toward the target
      {2, {0, 1, 0}, {-0.5f, h, 0}},    // doubled: 120 degrees
      {1, {0, -1, 0}, {0.5f, -h, 0}},   // the hint on the other side flips the bend
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "multiplier " << c.multiplier << ", hint y " << c.hint.y);
    IKNormalChain chain = TwoBones();
    chain.target = {1, 0, 0};
    chain.hint = c.hint;
    chain.angleMultiplier = c.multiplier;
    // The first solve is straight and the bend comes with the second. The third must give the same
    // elbow, so repeated solving may not add to the angle.
    chain.GetPoints();
    chain.GetPoints();
    const auto& p = chain.GetPoints();
    ExpectNear(p[1], c.elbow);
    // With no bend, the first bone of length 1 ends on the target and the last point stays there
    // too. With a doubled bend the elbow is about 1.73 from the target, so the tip falls short and
    // just the bone's length is checked.
    if (c.multiplier == 0)
      ExpectNear(p[2], {1, 0, 0}, "the elbow already on the target: the last bone has no direction left");
    else
      EXPECT_NEAR(Vec3::Distance(p[1], p[2]), 1, kEps) << "the last bone keeps its length";
  }
}

TEST_F(IKTest, AOneBoneChainAlwaysPointsAtTheTarget) {
  IKNormalChain chain(Joints({{0, 0, 0}, {0, 2, 0}}));
  // The target is 3 away and the bone is 2 long, so the tip stops at x = 2. One solve is enough
  // because a single bone has no elbow to bend.
  chain.target = {3, 0, 0};
  const auto& p = chain.GetPoints();
  ExpectNear(p[1], {2, 0, 0});
}

TEST_F(IKTest, UpdateBonesTurnsEachJointFromItsSetUpDirectionOntoItsSegment) {
  auto joints = Joints({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
  IKNormalChain chain(joints);
  chain.target = {1, 0, 0};
  chain.hint = {0, 1, 0};
  // This call uses up the straight first solve. UpdateBones solves again by itself, and that
  // second solve has the bend.
  chain.GetPoints();
  chain.UpdateBones();
  EXPECT_NEAR(joints[0]->rotation().ZDegrees(), 60, 1e-3f);
  // The second segment runs from (0.5, 0.866) down to (1, 0), which is -60 degrees in the world.
  // Relative to its parent, which stands at 60, the joint has turned by -120.
  EXPECT_NEAR(joints[1]->rotation().ZDegrees(), -60, 1e-3f);
  ExpectNear(joints[1]->position(), {0.5f, std::sqrt(0.75f), 0}, "the child joint follows its parent");
  ExpectNear(joints[2]->position(), {1, 0, 0}, "the tip on the target");
}

TEST_F(IKTest, AFinalBoneTurnsTheLastJointOntoTheLastSegment) {
  auto joints = Joints({{0, 0, 0}, {0, 1, 0}});
  // The final bone gives the last joint a segment to turn onto. Both bones start along y and must
  // end along x, hence -90 degrees for each joint.
  IKNormalChain chain(joints, {0, 1, 0}, 1);
  chain.target = {2, 0, 0};  // beyond reach: both bones straight toward it
  chain.hint = {1, 1, 0};
  chain.UpdateBones();
  EXPECT_NEAR(joints[0]->rotation().ZDegrees(), -90, 1e-3f);
  EXPECT_NEAR(joints[1]->rotation().ZDegrees(), -90, 1e-3f);
}

TEST_F(IKTest, UpdateBonesWithTimeTurnsPartOfTheWayAndSettles) {
  auto joints = Joints({{0, 0, 0}, {0, 1, 0}});
  IKNormalChain chain(joints);
  chain.target = {1, 0, 0};
  // An amount of 0.5 covers half of the 90 degree turn in one call. Further calls must work from
  // the joint's present rotation, closing in on -90 without passing it or starting over.
  chain.UpdateBones(0.5f);
  EXPECT_NEAR(joints[0]->rotation().ZDegrees(), -45, 1e-3f);
  for (int i = 0; i < 40; ++i) chain.UpdateBones(0.5f);
  EXPECT_NEAR(joints[0]->rotation().ZDegrees(), -90, 1e-2f) << "settles on the target, no spin";
}

TEST_F(IKTest, DegenerateChainsNeverGiveNaN) {
  struct Case {
    const char* what;
    std::vector<Vec3> joints;
    Vec3 target, hint;
  };
  // Each case takes away something the solver would divide by or take a direction from: the
  // distance to the target, a bone's length, a side for the hint, or the bones themselves.
  const Case cases[] = {
      {"target on the root", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {0, 0, 0}, {0, 1, 0}},
      {"a bone of no length", {{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}, {1, 1, 0}, {0, 1, 0}},
      {"all joints on one point", {{1, 1, 0}, {1, 1, 0}, {1, 1, 0}}, {1, 1, 0}, {1, 1, 0}},
      {"hint on the line", {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}, {1, 0, 0}, {5, 0, 0}},
      {"one joint", {{0, 0, 0}}, {1, 0, 0}, {0, 1, 0}},
      {"no joint", {}, {1, 0, 0}, {0, 1, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto joints = Joints(c.joints);
    IKNormalChain chain(joints);
    chain.target = c.target;
    chain.hint = c.hint;
    // The chain is kept across the multipliers, so each round starts from the points and rotations
    // the last one left. A NaN stored once would show up in the later rounds too.
    for (float m : {1.0f, 0.0f, 2.0f}) {
      chain.angleMultiplier = m;
      chain.UpdateBones();
      chain.UpdateBones(0.3f);
      for (const Vec3& p : chain.points) EXPECT_TRUE(Finite(p));
      for (const auto& j : joints) {
        // Rotations are checked apart from the points, since finite points can still give a NaN
        // rotation when a segment has no direction.
        Quat r = j->rotation();
        EXPECT_TRUE(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w));
      }
    }
  }
  // The added bone has neither direction nor length, so the last two points fall together.
  IKNormalChain zeroFinal(Joints({{0, 0, 0}, {0, 1, 0}}), {0, 0, 0}, 0);
  zeroFinal.UpdateBones();
  for (const Vec3& p : zeroFinal.points) EXPECT_TRUE(Finite(p));
}

TEST_F(IKTest, TheComponentReachesForItsTargetEveryFrame) {
  auto joints = Joints({{0, 0, 0}, {0, -1.5f, 0}, {0, -3, 0}});
  GameObject* target = engine.CreateObject("target");
  target->transform().SetPosition({1.5f, -1.5f, 0});
  GameObject* hint = engine.CreateObject("hint");
  hint->transform().SetPosition({-3, -1, 0});
  auto* limb = engine.CreateObject("limb")->AddComponent<ik::GlobalIK>();
  // The fields are filled after the component is added, so the chain can be made from these joints
  // only once frames run. Three frames also get past the straight first solve.
  limb->bones = joints;
  limb->target = &target->transform();
  limb->hint = &hint->transform();
  Step(3);
  ASSERT_TRUE(limb->ikChain());
  ExpectNear(joints[2]->position(), target->transform().position(), "the tip on the target");
  // Both bones are 1.5 long and the target is about 2.12 away, so the elbow may sit at (0, -1.5)
  // or (1.5, 0). The hint at x = -3 picks the first; 0.75 is the middle of the line from root to
  // target.
  EXPECT_LT(joints[1]->position().x, 0.75f) << "the elbow bends away from the line, toward the hint";
  target->transform().SetPosition({-1, -2.5f, 0});
  Step(2);
  ExpectNear(joints[2]->position(), {-1, -2.5f, 0}, "it follows a moving target");
}

} // namespace
} // namespace tf::test
