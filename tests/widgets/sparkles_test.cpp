// Sparkles: the pool is used in turn, each sparkle scaled by the curve and hidden at its end.
#include <gtest/gtest.h>

#include "runtime/ui/ui_rect.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "widgets/sparkles_management.h"

namespace tf::test {
namespace {

class SparklesTest : public EngineTest {
protected:
  UiRect* Sparkle(const char* name) {
    GameObject* o = engine.CreateObject(name);
    auto* r = o->AddComponent<UiRect>();
    o->SetShown(false);
    return r;
  }
};

TEST_F(SparklesTest, AReusedSparkleIsHiddenWhenItsEarlierTwinkleEnds) {
  UiRect* only = Sparkle("sparkle");
  GameObject* host = engine.CreateObject("sparkles");
  host->SetShown(false);
  auto* sparkles = host->AddComponent<SparklesManagement>();
  sparkles->sparkles = {only};
  sparkles->minTime = sparkles->maxTime = 0.5f;
  sparkles->duration = 0.8f;
  sparkles->effectCurve = Curve{{0, 0}, {1, 1}};
  sparkles->size = {100, 100};
  host->SetShown(true);  // the first sparkle at once
  EXPECT_TRUE(only->gameObject().shown());
  StepSeconds(0.6f);      // the second one reuses the same image
  EXPECT_TRUE(only->gameObject().shown());
  StepSeconds(0.3f);      // the first twinkle ends and hides it, though the second still runs
  EXPECT_FALSE(only->gameObject().shown());
  EXPECT_EQ(sparkles->current, 0);
}

} // namespace
} // namespace tf::test
