// The full-screen fade and the small animators.
#include "runtime/ui/ui_image.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "widgets/fade_effect.h"
#include "widgets/scale_animator_modifier.h"

namespace tf::test {
namespace {

// Each test starts after the opening run, with the panel hidden and no fade running.
class FadeTest : public EngineTest {
protected:
  FadeTest() {
    panel = Spawn<UiImage>("panel");
    fade = Spawn<FadeEffect>("fade");
    fade->fadePanel = panel;
    Step();
    Step(40, 0.02f);  // the opening run with all-zero colours ends and hides the panel
  }
  UiImage* panel;
  FadeEffect* fade;
};

TEST_F(FadeTest, SceneStartRunHidesThePanel) {
  EXPECT_FALSE(fade->running);
  EXPECT_FALSE(panel->gameObject().shown());
}

TEST_F(FadeTest, FadeInEndsOpaqueWithThePanelUpAndCallsBackOnce) {
  int calls = 0;
  fade->FadeIn([&] { ++calls; });
  EXPECT_TRUE(panel->gameObject().shown());
  // 25 steps of 0.02 s are the whole 0.5 s fade; the 10 after it would show a callback that is
  // called again.
  Step(25, 0.02f);
  Step(10, 0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(fade->running);
  EXPECT_TRUE(panel->gameObject().shown());
  EXPECT_EQ(panel->color.a, 1.0f);
}

TEST_F(FadeTest, FadeOutHidesThePanelAndCallsBackOnce) {
  // The panel has to be up first, or finding it hidden at the end would prove nothing.
  fade->FadeIn();
  Step(30, 0.02f);
  int calls = 0;
  fade->FadeOut([&] { ++calls; });
  Step(30, 0.02f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(panel->gameObject().shown());
}

// The new fade takes over the elapsed time: 0.3 s of 0.5 s are gone, so the fade in has 0.2 s
// left, or 10 steps. After 9 steps (0.18 s) it is still running, and the tenth ends it. A clock
// set back to zero would need 25.
TEST_F(FadeTest, ANewFadeReplacesTheRunningOneAndKeepsTheClock) {
  fade->FadeIn();
  Step(30, 0.02f);
  int outCalls = 0, inCalls = 0;
  fade->FadeOut([&] { ++outCalls; });
  Step(15, 0.02f);  // 0.3 s into 0.5 s
  fade->FadeIn([&] { ++inCalls; });
  Step(9, 0.02f);
  EXPECT_EQ(inCalls, 0);
  Step(1, 0.02f);  // 0.2 s later
  EXPECT_EQ(inCalls, 1);
  EXPECT_EQ(outCalls, 0) << "the replaced callback is never called";
}

// The fade in ends at the alpha of fadeColor, 0.6, not at full opacity, and a fade out from there
// still hides the panel.
TEST_F(FadeTest, TranslucentFadeColourEndsAtItsAlpha) {
  fade->fadeColor = {0, 0, 0, 0.6f};
  fade->FadeIn();
  Step(30, 0.02f);
  EXPECT_FLOAT_EQ(panel->color.a, 0.6f);
  EXPECT_TRUE(panel->gameObject().shown());
  fade->FadeOut();
  Step(30, 0.02f);
  EXPECT_FALSE(panel->gameObject().shown());
}

TEST_F(EngineTest, ScaleLoopRepeatsAndRemovesItsEventWhenTheObjectGoes) {
  EventManager& timeline = EventManager::GetInstance();
  auto* pulse = Spawn<ScaleAnimatorModifier>("pulse");
  pulse->scaleMultiplier = Curve{{0, 1}, {0.5f, 2}, {1, 1}};
  Step();
  ASSERT_EQ(timeline.EventsCount(), 1);
  // 0.25 s and 0.75 s of a 0.5 s loop are the same point of the loop.
  Step(25, 0.01f);
  float at25 = pulse->transform().localScale().x;
  // 50 steps of 0.01 s are exactly one loop, so the time spent in the first Step() shifts both
  // readings alike and cancels out.
  Step(50, 0.01f);
  EXPECT_NEAR(pulse->transform().localScale().x, at25, 1e-3);
  EXPECT_EQ(pulse->transform().localScale().z, 0) << "depth scale is set to 0";
  Destroy(&pulse->gameObject());
  // The object is gone, so its looping event must leave the timeline too; otherwise it would go on
  // for a scale that no longer exists.
  Step(2);
  EXPECT_EQ(timeline.EventsCount(), 0);
}

// Hue is a fraction of the full circle, so 1/3 is green. With saturation 0 the hue has no effect,
// and the value 0.5 becomes each channel of the grey.
TEST(ColorFromHsv, PrimaryHues) {
  EXPECT_EQ(ColorFromHsv(0, 1, 1), (Color{1, 0, 0, 1}));
  Color green = ColorFromHsv(1.0f / 3, 1, 1);
  EXPECT_NEAR(green.g, 1, 1e-5);
  EXPECT_NEAR(green.r, 0, 1e-5);
  Color grey = ColorFromHsv(0.7f, 0, 0.5f);
  EXPECT_NEAR(grey.r, 0.5f, 1e-5);
  EXPECT_NEAR(grey.b, 0.5f, 1e-5);
}

} // namespace
} // namespace tf::test
