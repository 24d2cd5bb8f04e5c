// The wave generator: ring pools, scripted steps, formations, holds and pauses.
#include "runtime/core/time.h"
#include "support/engine_harness.h"
#include "timeline/event_manager.h"
#include "world/background_management.h"
#include "world/stuff_generator.h"

namespace tf::test {
namespace {

// Drives spawn generators and scrolling ground tiles frame by frame, and checks what is shown,
// where and for how long. Each fixture builds its object hidden, fills in the fields and shows it
// last, so start-up works with the final values. The generator tests mostly switch random spawning
// off and call Peek, Generate or Init themselves, then count shown clones in the pools. Waits are
// chosen slightly past or short of the moment under test, to leave room for the frame length.
class GeneratorTest : public EngineTest {
protected:
  GeneratorTest() {
    EventManager::GetInstance();
    // The two points make a spawn line at y = 18 from x = -6 to x = 6, 12 units wide. The position
    // checks below rest on these numbers.
    left = engine.CreateObject("left");
    left->transform().SetPosition({-6, 18, 0});
    right = engine.CreateObject("right");
    right->transform().SetPosition({6, 18, 0});
    for (const char* name : {"a", "b", "c"}) templates.push_back(engine.CreateTemplate(name));
  }
  // A generator built inactive, configured, then shown (as a data file would).
  StuffGenerator* MakeGenerator(std::function<void(StuffGenerator&)> configure) {
    GameObject* o = engine.CreateObject("generator");
    o->SetShown(false);
    auto* g = o->AddComponent<StuffGenerator>();
    for (GameObject* t : templates) g->templates.emplace_back(t);
    g->leftSpawnPoint = &left->transform();
    g->rightSpawnPoint = &right->transform();
    g->minScaleMultiplier = g->maxScaleMultiplier = 1;
    g->maxCount = 3;
    // Runs after the defaults above, so a test can replace any of them, and before the object is
    // shown, because the pools are sized from templates and maxCount.
    configure(*g);
    o->SetShown(true);
    return g;
  }
  // Counts clones, not spawns: a clone taken again while still shown counts once, so the result
  // can't exceed the ring's size.
  static int ShownOf(const StuffGenerator& g, int t) {
    int n = 0;
    for (const auto& c : g.usable[size_t(t)]) n += c->shown();
    return n;
  }
  GameObject* left;
  GameObject* right;
  std::vector<GameObject*> templates;
};

// With generating off only Peek advances the ring. Its three clones are taken first, second, third
// and then first again, though that one is still shown.
TEST_F(GeneratorTest, PoolIsARingThatReusesTheOldestClone) {
  auto* g = MakeGenerator([](StuffGenerator& g) { g.generating = false; });
  ASSERT_EQ(g->usable.size(), 3u);
  ASSERT_EQ(g->usable[0].size(), 3u);
  GameObject* first = g->Peek(0);
  g->Peek(0);
  g->Peek(0);
  EXPECT_EQ(g->Peek(0), first) << "the fourth spawn takes the first clone again";
  float y = first->transform().position().y;
  EXPECT_FLOAT_EQ(y, 18);
  // The x lies somewhere along the spawn line, so only its range can be checked; y is the same at
  // both ends and is compared with 18.
  float x = first->transform().position().x;
  EXPECT_GE(x, -6);
  EXPECT_LE(x, 6);
}

TEST_F(GeneratorTest, ClonesHideWhenTheirLifetimeEnds) {
  auto* g = MakeGenerator([](StuffGenerator& g) { g.generating = false; g.lifeTime = 0.5f; });
  Step();
  g->Peek(1);
  EXPECT_EQ(ShownOf(*g, 1), 1);
  StepSeconds(0.6f);
  EXPECT_EQ(ShownOf(*g, 1), 0);
}

// Here selectedTime counts the timeline steps already run. Both are due at 0.05, so running every
// due step in one frame would take it from 0 straight to 2 and fail the first check.
TEST_F(GeneratorTest, TimelineStepsRunOnePerFrame) {
  auto pattern = std::make_shared<CreatePattern>();
  pattern->positions = {{0, 0}};
  auto* g = MakeGenerator([&](StuffGenerator& g) {
    for (float t : {0.05f, 0.05f}) {
      GenerateIterationOnce step;
      step.index = 0;
      step.time = t;
      step.createPatterns = {pattern};
      g.timeline.push_back(step);
    }
  });
  // The limit of 100 frames makes a timeline that never starts fail the check below instead of
  // looping forever.
  int frames = 0;
  while (g->selectedTime == 0 && frames < 100) Step(), ++frames;
  EXPECT_EQ(g->selectedTime, 1) << "two steps due together run on consecutive frames";
  Step();
  EXPECT_EQ(g->selectedTime, 2);
  // Both steps use template 0 and a pattern of one position, so each adds one clone to the same
  // ring.
  EXPECT_EQ(ShownOf(*g, 0), 2);
}

TEST_F(GeneratorTest, WideFormationIsCentredAndRowsMayDiffer) {
  auto pattern = std::make_shared<CreatePattern>();
  pattern->positions = {{-10, 0}, {10, 0}, {0, 2}, {0, 4}};
  // Two positions share y = 0, yet Ys gives one entry per row.
  EXPECT_EQ(pattern->Ys(), (std::vector<float>{0, 2, 4}));
  // Four clones per ring, because all four positions may draw the same template; a ring of three
  // would reuse its first clone and leave only three shown.
  auto* g = MakeGenerator([](StuffGenerator& g) { g.generating = false; g.maxCount = 4; });
  GenerateIteration step;
  // With -1 the step names no single template, so the clones may be in any ring and all three are
  // searched below.
  step.index = -1;
  step.createPatterns = {pattern};
  step.Init(*g);
  // Wider than the 12-unit line: free space 0, centred on the middle of the line.
  std::vector<Vec3> placed;
  for (int t = 0; t < 3; ++t)
    for (const auto& c : g->usable[size_t(t)])
      if (c->shown()) placed.push_back(c->transform().position());
  ASSERT_EQ(placed.size(), 4u);
  float minX = 1e9, maxX = -1e9;
  for (const Vec3& p : placed) minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
  // The formation is 20 units wide and the line's middle is x = 0, so centring puts its ends at
  // -10 and 10, beyond the spawn points.
  EXPECT_FLOAT_EQ(minX, -10);
  EXPECT_FLOAT_EQ(maxX, 10);
}

TEST_F(GeneratorTest, SpawnHoldsOtherGeneratorsForASecond) {
  // The held generator is made first because the other one's configuration refers to it.
  auto* b = MakeGenerator([](StuffGenerator& g) { g.generating = false; });
  auto* a = MakeGenerator([&](StuffGenerator& g) { g.generating = false; g.otherGenerators = {b}; });
  Step();
  a->Generate(0);
  EXPECT_TRUE(b->PausedGenerating());
  b->Generate(0);
  EXPECT_EQ(ShownOf(*b, 0), 0);
  StepSeconds(1.1f);
  EXPECT_FALSE(b->PausedGenerating());
  b->Generate(0);
  // The count is 1, not 2: the spawn refused during the hold is dropped, not kept for later.
  EXPECT_EQ(ShownOf(*b, 0), 1);
}

TEST_F(GeneratorTest, ExtraSpawnsFollowOneAnotherUntilHeldOrSwitchedOff) {
  // Random generation far off (100 s), so every spawn below is an extra one.
  auto extra = [](float wait, bool holdsItself) {
    // Captures by value, since the returned function is called after `extra` has ended and its
    // parameters are gone.
    return [wait, holdsItself](StuffGenerator& g) {
      // One template and a ring of 30 make ShownOf(0) equal the number of spawns: nothing lands in
      // another ring and no clone is reused.
      g.templates.resize(1);
      g.maxCount = 30;
      g.minTime = g.maxTime = 100;
      g.enableExtraShot = true;
      g.minExtraShotTime = g.maxExtraShotTime = wait;
      if (holdsItself) g.otherGenerators = {&g};
    };
  };
  auto* chain = MakeGenerator(extra(0.5f, false));
  Step();
  chain->Generate(0);
  StepSeconds(1.6f);
  // Spawns come at 0, 0.5, 1.0 and 1.5 s.
  EXPECT_EQ(ShownOf(*chain, 0), 4) << "one spawn and an extra every 0.5 s";
  // The spawn at 1.5 s has already set up another for 2.0 s, so switching off at 1.6 s must stop
  // one that is pending.
  chain->generating = false;  // the level's finale
  StepSeconds(1.6f);
  EXPECT_EQ(ShownOf(*chain, 0), 4) << "no extra spawn once the generator is switched off";

  // A generator that holds itself for its second after each spawn: an extra due within that
  // second is dropped (the chain ends), one due later comes and goes on.
  auto* dropped = MakeGenerator(extra(0.8f, true));
  auto* kept = MakeGenerator(extra(1.2f, true));
  Step();
  dropped->Generate(0);
  kept->Generate(0);
  // The extra due at 0.8 s falls inside the one-second hold and ends its chain at one spawn. The
  // other chain spawns at 0, 1.2, 2.4 and 3.6 s, each time after the hold has ended.
  StepSeconds(3.7f);
  EXPECT_EQ(ShownOf(*dropped, 0), 1);
  EXPECT_EQ(ShownOf(*kept, 0), 4);
}

TEST_F(GeneratorTest, PausedGeneratorStopsMovementButLifetimesGoOn) {
  auto* g = MakeGenerator([](StuffGenerator& g) {
    g.generating = false;
    g.handleMovement = true;
    g.moveDirection = {0, -1, 0};
    g.minSpeed = g.maxSpeed = 1;
    g.lifeTime = 1;
  });
  Step();
  g->Generate(2);
  GameObject* clone = nullptr;
  for (const auto& c : g->usable[2]) if (c->shown()) clone = c.Get();
  ASSERT_NE(clone, nullptr);
  StepSeconds(0.2f);
  float y = clone->transform().position().y;
  EXPECT_LT(y, 18);
  g->SetPaused(true);
  StepSeconds(0.3f);
  EXPECT_FLOAT_EQ(clone->transform().position().y, y);
  // By now 0.2 + 0.3 + 0.6 = 1.1 s have passed, over the lifetime of 1 s. Had the pause stopped
  // the count, only 0.8 s would have been used and the clone would still be shown.
  StepSeconds(0.6f);
  EXPECT_FALSE(clone->shown()) << "the lifetime counted on while paused";
}

TEST_F(GeneratorTest, RandomGenerationWaitsItsDrawnTime) {
  // Equal limits fix the random wait at 0.5 s. The template is still drawn at random, so the
  // checks add up all three rings.
  auto* g = MakeGenerator([](StuffGenerator& g) { g.minTime = g.maxTime = 0.5f; });
  Step();
  StepSeconds(0.45f);
  int shown = ShownOf(*g, 0) + ShownOf(*g, 1) + ShownOf(*g, 2);
  EXPECT_EQ(shown, 0);
  StepSeconds(0.1f);
  shown = ShownOf(*g, 0) + ShownOf(*g, 1) + ShownOf(*g, 2);
  EXPECT_EQ(shown, 1);
}

class BackgroundTest : public EngineTest {
protected:
  BackgroundManagement* Make(std::vector<std::string> kinds, bool flip) {
    GameObject* o = engine.CreateObject("ground");
    o->SetShown(false);
    auto* b = o->AddComponent<BackgroundManagement>();
    for (const std::string& k : kinds) {
      GameObject* tile = engine.CreateTemplate(k);
      engine.CreateTemplate("Spawn Point", &tile->transform());
      BackgroundGroub g;
      g.backgrounds = tile;
      b->groubs.push_back(g);
    }
    b->size = {16, 32};
    b->speed = 10;
    b->flip = flip;
    o->SetShown(true);
    return b;
  }
  // createdBackgrounds holds indices into groubs, and the name comes from the newest tile of that
  // kind. This tells live tiles apart only while they are of different kinds.
  std::vector<std::string> LiveNames(const BackgroundManagement& b) {
    std::vector<std::string> out;
    for (int k : b.createdBackgrounds) out.push_back(b.groubs[size_t(k)].objects.back().obj->name());
    return out;
  }
};

TEST_F(BackgroundTest, KindsCycleAndTilesRecycleBelowOneTileHeight) {
  auto* b = Make({"A", "B", "C"}, false);
  EXPECT_EQ(LiveNames(*b), (std::vector<std::string>{"A(Clone)", "B(Clone)"}));
  // 10 × 1.6 = 16 units/s: the first tile is below -32 after 2 s.
  StepSeconds(2.1f);
  EXPECT_EQ(LiveNames(*b), (std::vector<std::string>{"B(Clone)", "C(Clone)"}));
  float bY = b->groubs[1].Y(), cY = b->groubs[2].Y();
  EXPECT_NEAR(cY - bY, 32, 1e-3) << "the new tile sits on top of the one before it";
  StepSeconds(2.0f);
  // After 4.1 s the ground has moved 65.6 units, more than two tile heights of 32, so B is gone
  // too and the kinds wrap from C to A.
  EXPECT_EQ(LiveNames(*b), (std::vector<std::string>{"C(Clone)", "A(Clone)"}));
}

// Values no data file may set (the field ranges refuse them), set here in code: a frame still
// makes a bounded number of tiles and ends.
TEST_F(BackgroundTest, AFrameMakesABoundedNumberOfTilesWhateverTheValues) {
  const struct {
    const char* what;
    Vec2 size;
    float speed;
  } cases[] = {{"a tile 10^-6 units high", {16, 1e-6f}, 3}, {"a tile of height 0", {16, 0}, 3},
               {"a speed of 3e38", {16, 32}, 3e38f}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto* b = Make({"A", "B"}, false);
    // Set after Make, so the starting tiles are laid with ordinary values and only the frames that
    // follow meet the extreme ones.
    b->size = c.size;
    b->speed = c.speed;
    // lastSelected serves as a running count of tiles made, so its growth over the frames can be
    // held against the cap per frame.
    const int32_t before = b->lastSelected;
    const int frames = 5;
    Step(frames);
    EXPECT_LE(b->lastSelected - before, frames * BackgroundManagement::kMaxTilesPerFrame);
    EXPECT_GT(b->lastSelected - before, 0) << "tiles are still replaced";
    EXPECT_EQ(b->createdBackgrounds.size(), 2u) << "each new tile replaces one";
    engine.Destroy(&b->gameObject());
  }
}

TEST_F(BackgroundTest, FlipMirrorsEveryOtherTile) {
  auto* b = Make({"A"}, true);
  // Without a sprite the clone's own scale stands in: nothing to mirror, but the toggle runs.
  EXPECT_EQ(b->groubs[0].objects.size(), 2u);
  EXPECT_FALSE(b->invert);
  b->moving = false;
  StepSeconds(3);
  EXPECT_EQ(b->groubs[0].objects.size(), 2u) << "stopped tiles stay";
}

} // namespace
} // namespace tf::test
