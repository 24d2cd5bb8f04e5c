// The nine levels of the first stage group as the scene ships them: every level has ground and
// enemy generators, and the threat (the enemy health a level sends in its 80 seconds, expected
// over its random parts) rises from level to level.
#include <set>

#include <gtest/gtest.h>

#include "core/level_manager.h"
#include "levels/level_run_fixture.h"
#include "player/health_handler.h"
#include "runtime/data/templates.h"
#include "world/background_management.h"
#include "world/stuff_generator.h"

namespace tf::test {
namespace {

int32_t HealthOf(const Ref<GameObject>& enemy) {
  auto* h = enemy ? enemy->GetComponent<HealthHandler>() : nullptr;
  return h ? h->maxHealth : 0;
}

double MeanHealth(const StuffGenerator& g, int index) {
  if (index >= 0) return HealthOf(g.templates.at(size_t(index)));
  double sum = 0;
  for (const auto& t : g.templates) sum += HealthOf(t);
  return g.templates.empty() ? 0 : sum / double(g.templates.size());
}

double StepHealth(const StuffGenerator& g, const GenerateIteration& step) {
  double sum = 0;
  for (const auto& pattern : step.createPatterns) sum += double(pattern->positions.size());
  return step.createPatterns.empty() ? 0 : sum / double(step.createPatterns.size()) * MeanHealth(g, step.index);
}

/// Expected enemy health sent by one generator in `seconds`.
double Threat(const StuffGenerator& g, double seconds) {
  double total = 0;
  if (g.timeline.empty() && g.iterations.empty()) return seconds / ((g.minTime + g.maxTime) / 2) * MeanHealth(g, -1);
  for (const auto& step : g.timeline)
    if (step.time < seconds) total += StepHealth(g, step);
  for (const auto& repeating : g.iterations) {
    double each = 0;
    for (const auto& item : repeating.items) each += StepHealth(g, item);
    if (!repeating.items.empty())
      total += seconds / ((repeating.minWaitTime + repeating.maxWaitTime) / 2) * each / double(repeating.items.size());
  }
  return total;
}

TEST_F(LevelRunTest, NineLevelsWithGroundAndEnemiesAndRisingThreat) {
  LevelRun run(1, dir.path());
  ASSERT_TRUE(run.engine().LoadSceneNow("Level 0")) << (errors.empty() ? "" : errors.front());
  auto* loader = run.engine().FindObjectOfType<LevelLoader>();
  ASSERT_NE(loader, nullptr);
  ASSERT_EQ(loader->levels.size(), 9u);
  double previous = 0;
  std::set<std::string> enemyKinds;
  for (int level = 0; level < 9; ++level) {
    SCOPED_TRACE(level);
    const LevelProperties& p = loader->levels[size_t(level)];
    ASSERT_TRUE(p.generators);
    ASSERT_TRUE(p.backgrounds);
    auto grounds = p.backgrounds->GetComponentsInChildren<BackgroundManagement>(true);
    ASSERT_EQ(grounds.size(), 1u);
    EXPECT_FALSE(grounds[0]->groubs.empty());
    double threat = 0;
    int enemyGenerators = 0;
    for (StuffGenerator* g : p.generators->GetComponentsInChildren<StuffGenerator>(true)) {
      if (!g->gameObject().CompareTag("EnemiesGenerator")) continue;
      ++enemyGenerators;
      threat += Threat(*g, 80);
      for (const auto& t : g->templates) enemyKinds.insert(t->name());
    }
    EXPECT_GE(enemyGenerators, 1);
    EXPECT_GT(threat, previous * 1.08) << "level " << level << " is not harder than the one before";
    previous = threat;
  }
  EXPECT_GE(enemyKinds.size(), 3u);
}

} // namespace
} // namespace tf::test
