// The nine levels of each ordinary-level scene as it ships them: every level has ground and enemy
// generators, and the threat (the enemy health a level sends in its 80 seconds, expected over its
// random parts) rises from level to level and, on average, from stage group to stage group; across
// the scenes every enemy and hazard kind comes into play.
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levelrun/level_manager.h"
#include "levels/level_run_fixture.h"
#include "player/health_handler.h"
#include "runtime/data/templates.h"
#include "save/serialization_management.h"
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

/// What one ordinary-level scene ships: nine levels, each with one ground and enemy generators;
/// the threat of each level, and the kinds its generators bring.
struct SceneContent {
  std::vector<double> threats;
  std::set<std::string> kinds;
};

SceneContent ReadScene(LevelRun& run, const std::string& scene, const std::vector<std::string>& errors) {
  SceneContent content;
  EXPECT_TRUE(run.engine().LoadSceneNow(scene)) << (errors.empty() ? "" : errors.front());
  auto* loader = run.engine().FindFirst<LevelLoader>();
  EXPECT_NE(loader, nullptr);
  if (!loader) return content;
  EXPECT_EQ(loader->levels.size(), 9u);
  for (size_t level = 0; level < loader->levels.size(); ++level) {
    SCOPED_TRACE(level);
    const LevelProperties& p = loader->levels[level];
    EXPECT_TRUE(p.generators && p.backgrounds);
    if (!p.generators || !p.backgrounds) continue;
    auto grounds = p.backgrounds->FindAllInTree<BackgroundManagement>(true);
    EXPECT_EQ(grounds.size(), 1u);
    if (!grounds.empty()) {
      EXPECT_FALSE(grounds[0]->groubs.empty());
    }
    double threat = 0;
    int enemyGenerators = 0;
    for (StuffGenerator* g : p.generators->FindAllInTree<StuffGenerator>(true)) {
      for (const auto& t : g->templates) content.kinds.insert(t->name());
      if (!g->gameObject().CompareTag("EnemiesGenerator")) continue;
      ++enemyGenerators;
      threat += Threat(*g, 80);
    }
    EXPECT_GE(enemyGenerators, 1);
    content.threats.push_back(threat);
  }
  return content;
}

double Mean(const std::vector<double>& v) {
  double sum = 0;
  for (double x : v) sum += x;
  return v.empty() ? 0 : sum / double(v.size());
}

// The ordinary-level scenes in the order the campaign plays them, with the least rise of the
// threat from one level to the next. The later groups rise more gently within the group: their
// hazards (towers, barrages, helicopters), which the threat does not count, make up the rest.
struct SceneRise {
  const char* scene;
  double rise;
};
const SceneRise kScenes[] = {{"Level 0", 1.08}, {"Level 2", 1.08}, {"Level 4", 1.05}, {"Level 6", 1.05}};

TEST_F(LevelRunTest, EachSceneHasNineLevelsWithGroundEnemiesAndRisingThreat) {
  LevelRun run(1, dir.path());
  double previousMean = 0;
  for (const SceneRise& s : kScenes) {
    SCOPED_TRACE(s.scene);
    SceneContent content = ReadScene(run, s.scene, errors);
    for (size_t level = 1; level < content.threats.size(); ++level)
      EXPECT_GT(content.threats[level], content.threats[level - 1] * s.rise)
          << "level " << level << " is not harder than the one before";
    EXPECT_GE(content.kinds.size(), 3u);
    EXPECT_GT(Mean(content.threats), previousMean) << "a stage group is harder, on average, than the one before";
    previousMean = Mean(content.threats);
  }
}

TEST_F(LevelRunTest, EveryLevelSceneCanPlayEveryTank) {
  // A tank bought in the tank selector but missing from a level scene's list is played as tank 0.
  LevelRun run(1, dir.path());
  for (const char* scene : {"Level 0", "Boss 1", "Level 2", "Boss 3", "Level 4", "Boss 5", "Level 6", "Boss 7"}) {
    SCOPED_TRACE(scene);
    ASSERT_TRUE(run.engine().LoadSceneNow(scene)) << (errors.empty() ? "" : errors.front());
    auto* gm = run.engine().FindFirst<GameManagement>();
    ASSERT_NE(gm, nullptr);
    ASSERT_EQ(gm->tankTemplates.size(), SerializationManagement::tanksPrices.size());
    for (size_t i = 0; i < gm->tankTemplates.size(); ++i)
      EXPECT_EQ(gm->tankTemplates[i] ? gm->tankTemplates[i]->name() : "(none)", "Tank " + std::to_string(i));
  }
}

TEST_F(LevelRunTest, TheScenesBringEveryEnemyAndHazardKind) {
  LevelRun run(1, dir.path());
  std::set<std::string> kinds;
  for (const SceneRise& s : kScenes) {
    SceneContent content = ReadScene(run, s.scene, errors);
    kinds.insert(content.kinds.begin(), content.kinds.end());
  }
  for (const char* kind : {"enemy_light", "enemy_medium", "enemy_heavy", "enemy_gunner", "enemy_kamikaze", "helicopter",
                           "rain", "mine", "tower", "rocket barrage", "fuel drum"})
    EXPECT_TRUE(kinds.count(kind)) << kind;
}

} // namespace
} // namespace tf::test
