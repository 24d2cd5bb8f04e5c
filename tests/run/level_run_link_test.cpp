// LevelRunLink: which run the parts of a level see — none outside a run, the newest controller,
// a test's stand-in before it — and that a run that is gone reads as none.
#include <gtest/gtest.h>

#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

/// The smallest run: it becomes current when created, as the level controller does.
class ProbeRun final : public LevelRunLink {
public:
  static const ComponentType& StaticType() {
    static const ComponentType type = ComponentType::Make<ProbeRun>("ProbeRun");
    return type;
  }
  const ComponentType& Type() const override { return StaticType(); }

  Vec2 field{10, 20};
  Vec2 PlayField() const override { return field; }
  void ShakeCamera() override {}
  void Lose() override {}
  void UpdateAttacks() override {}
  void OnCreate() override { BecomeCurrent(); }
  void OnDestroy() override { StopBeingCurrent(); }
};

using LevelRunLinkTest = EngineTest;

TEST_F(LevelRunLinkTest, OutsideARunThereIsNoneAndTheFieldIsTheDefault) {
  EXPECT_EQ(LevelRunLink::Current(), nullptr);
  EXPECT_EQ(RunPlayField(), (Vec2{16, 32}));
}

TEST_F(LevelRunLinkTest, TheNewestRunIsCurrentUntilItIsDestroyed) {
  auto* first = engine.CreateObject("first")->AddComponent<ProbeRun>();
  auto* second = engine.CreateObject("second")->AddComponent<ProbeRun>();
  second->field = {8, 16};
  EXPECT_EQ(LevelRunLink::Current(), second);
  EXPECT_EQ(RunPlayField(), (Vec2{8, 16}));

  Destroy(&second->gameObject());
  Step();
  // The older run did not take the turn back: the newest copy won and is gone.
  EXPECT_EQ(LevelRunLink::Current(), nullptr);
  (void)first;
}

TEST_F(LevelRunLinkTest, AStandInComesBeforeTheController) {
  auto* standIn = engine.CreateObject("stand-in")->AddComponent<ProbeRun>();
  auto* controller = engine.CreateObject("controller")->AddComponent<ProbeRun>();
  LevelRunLink::SetOverride(standIn);
  EXPECT_EQ(LevelRunLink::Current(), standIn);
  LevelRunLink::SetOverride(nullptr);
  EXPECT_EQ(LevelRunLink::Current(), controller);

  LevelRunLink::SetOverride(standIn);
  Destroy(&standIn->gameObject());
  Step();
  EXPECT_EQ(LevelRunLink::Current(), controller) << "a stand-in that is gone stands in for nothing";
}

TEST_F(LevelRunLinkTest, TheRunTimelineHoldsEachEventUntilItIsTakenOff) {
  auto* run = engine.CreateObject("run")->AddComponent<ProbeRun>();
  auto a = std::make_shared<TemporaryEvent>(0, Ref<Object>(), UpdateMethod::Update, nullptr, TemporaryEvent::Parameters{});
  auto b = std::make_shared<TemporaryEvent>(1, Ref<Object>(), UpdateMethod::Update, nullptr, TemporaryEvent::Parameters{});
  run->AddToTimeline(a);
  run->AddToTimeline(nullptr);
  run->AddToTimeline(b);
  ASSERT_EQ(run->eventsOnTimeline.size(), 2u);
  run->RemoveFromTimeline(*a);
  ASSERT_EQ(run->eventsOnTimeline.size(), 1u);
  EXPECT_EQ(run->eventsOnTimeline[0], b);
}

} // namespace
} // namespace tf::test
