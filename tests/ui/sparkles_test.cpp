// Sparkles: the pool is used in turn, each sparkle scaled by the curve and hidden at its end.
#include <gtest/gtest.h>

#include "runtime/ui/rect_transform.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "ui/sparkles_management.h"

namespace tf::test {
namespace {

class SparklesTest : public EngineTest {
protected:
  RectTransform* Sparkle(const char* name) {
    GameObject* o = engine.CreateObject(name);
    auto* r = o->AddComponent<RectTransform>();
    o->SetActive(false);
    return r;
  }
};

TEST_F(SparklesTest, AReusedSparkleIsHiddenWhenItsEarlierTwinkleEnds) {
  RectTransform* only = Sparkle("sparkle");
  GameObject* host = engine.CreateObject("sparkles");
  host->SetActive(false);
  auto* sparkles = host->AddComponent<SparklesManagement>();
  sparkles->sparkles = {only};
  sparkles->minTime = sparkles->maxTime = 0.5f;
  sparkles->duration = 0.8f;
  sparkles->effectCurve = AnimationCurve{{0, 0}, {1, 1}};
  sparkles->size = {100, 100};
  host->SetActive(true);  // the first sparkle at once
  EXPECT_TRUE(only->gameObject().activeSelf());
  StepSeconds(0.6f);      // the second one reuses the same image
  EXPECT_TRUE(only->gameObject().activeSelf());
  StepSeconds(0.3f);      // the first twinkle ends and hides it, though the second still runs
  EXPECT_FALSE(only->gameObject().activeSelf());
  EXPECT_EQ(sparkles->current, 0);
}

} // namespace
} // namespace tf::test
