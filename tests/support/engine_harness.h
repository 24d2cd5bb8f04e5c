#pragma once
// Test harness: a fresh headless engine per test, stepped frame by frame with a fixed frame time,
// so that a test reads as the behaviour it checks:
//
//   TEST_F(EngineTest, EnemyDiesAfterThreeHits) {
//     auto* enemy = Spawn<Enemy>("enemy");
//     Step(3);
//     EXPECT_FALSE(Alive(enemy));
//   }
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "support/collected_log.h"

namespace tf::test {

/// The log's lines are collected (`errors`, `infos`) while the test runs.
class EngineTest : public ::testing::Test, protected CollectedLog {
protected:
  EngineTest() : engine(EngineConfig{.headless = true, .seed = 1}) {}

  /// Runs `frames` frames of `seconds` each (default 1/60 s, as headless runs do).
  void Step(int frames = 1, float seconds = 1.0f / 60.0f) {
    for (int i = 0; i < frames; ++i) engine.Frame(seconds);
  }
  /// Runs frames until `seconds` of unscaled time have passed.
  void StepSeconds(float seconds, float frame = 1.0f / 60.0f) {
    int frames = int(seconds / frame + 0.5f);
    Step(frames, frame);
  }

  /// A new active object in the active scene with a component T.
  template <typename T> T* Spawn(std::string name = "object") {
    return engine.CreateObject(std::move(name))->AddComponent<T>();
  }

  Engine engine;
};

} // namespace tf::test
