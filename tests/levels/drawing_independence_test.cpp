// Drawing is only looked at, never part of the game: a run whose every frame is drawn and the
// same run drawn never (as headless runs are) end with the same report and pass through the same
// states, second by second.
#include <memory>

#include <nlohmann/json.hpp>

#include "level_run_fixture.h"
#include "replay/state_hash.h"
#include "runtime/core/engine_system.h"
#include "runtime/render/render_system.h"

namespace tf::test {
namespace {

// The game-state hash after every 60th frame (replay/state_hash.h: every live object, the score,
// the coins and the random source).
class StateSampler final : public EngineSystem {
public:
  explicit StateSampler(Engine& engine) : engine_(engine) {}
  void OnEndOfFrame() override {
    if (++frame_ % 60 == 0) hashes.push_back(GameStateHash(engine_));
  }
  std::vector<uint64_t> hashes;

private:
  Engine& engine_;
  long frame_ = 0;
};

struct RunRecord {
  nlohmann::ordered_json report;
  std::vector<uint64_t> states;
};

RunRecord RunOnce(int level, bool drawEveryFrame, const std::filesystem::path& dataDir) {
  LevelRun run(5, dataDir);
  RenderSystem* renderer = run.engine().Add(std::make_unique<RenderSystem>(540, 1080));
  renderer->drawEveryFrame = drawEveryFrame;
  StateSampler* sampler = run.engine().Add(std::make_unique<StateSampler>(run.engine()));
  RunRecord out;
  out.report = run.Run({.level = level, .bot = true, .endWhenOver = true}, 150 * 60).ToJson();
  out.states = sampler->hashes;
  return out;
}

class DrawingIndependence : public LevelRunTest, public ::testing::WithParamInterface<int> {};

TEST_P(DrawingIndependence, ADrawnRunIsTheRunThatIsNotDrawn) {
  ScratchDir drawnDir, undrawnDir;
  const RunRecord drawn = RunOnce(GetParam(), true, drawnDir.path());
  const RunRecord undrawn = RunOnce(GetParam(), false, undrawnDir.path());
  EXPECT_EQ(drawn.report, undrawn.report);
  EXPECT_GT(drawn.states.size(), 20u) << "the run lasted " << drawn.report["frames"];
  ASSERT_EQ(drawn.states.size(), undrawn.states.size());
  for (size_t i = 0; i < drawn.states.size(); ++i)
    ASSERT_EQ(drawn.states[i], undrawn.states[i]) << "the states part after " << i + 1 << " s";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

// An ordinary level and a boss stage (its castle and boss drawn on first use).
INSTANTIATE_TEST_SUITE_P(Levels, DrawingIndependence, ::testing::Values(0, 9));

} // namespace
} // namespace tf::test
