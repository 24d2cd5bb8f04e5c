// Pause on focus loss: time scale held at 0 in the background, the game's scale restored.
#include "runtime/render/focus_pause.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

TEST_F(EngineTest, BackgroundHoldsTimeAtZeroAndReturnRestoresIt) {
  FocusPause pause;
  engine.SetTimeScale(0.5f);
  pause.FocusLost(engine);
  EXPECT_TRUE(pause.inBackground());
  EXPECT_EQ(engine.timeScale(), 0);
  double before = engine.time();
  pause.BeforeFrame(engine);
  Step(10);
  EXPECT_EQ(engine.time(), before);
  pause.FocusGained(engine);
  EXPECT_FALSE(pause.inBackground());
  EXPECT_EQ(engine.timeScale(), 0.5f);
}

TEST_F(EngineTest, AScaleSetWhileInTheBackgroundComesBack) {
  FocusPause pause;
  pause.FocusLost(engine);
  engine.SetTimeScale(2);  // game code, e.g. a menu, during the background
  pause.BeforeFrame(engine);
  EXPECT_EQ(engine.timeScale(), 0);
  pause.FocusGained(engine);
  EXPECT_EQ(engine.timeScale(), 2);
}

TEST_F(EngineTest, RepeatedFocusEventsAreHarmless) {
  FocusPause pause;
  pause.FocusGained(engine);
  EXPECT_EQ(engine.timeScale(), 1);
  pause.FocusLost(engine);
  pause.FocusLost(engine);  // minimised after losing focus
  pause.FocusGained(engine);
  EXPECT_EQ(engine.timeScale(), 1);
}

} // namespace
} // namespace tf::test
