/*
 * Steps an engine with no objects once and checks its frame count.
 */
#include "support/engine_harness.h"

namespace tf::test {
TEST_F(EngineTest, AFrameRunsOnAnEmptyScene) {
  Step();
  EXPECT_EQ(engine.frameCount(), 1);
}
} // namespace tf::test
