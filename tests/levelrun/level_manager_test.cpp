// The ordinary level: contents from the level table, enemy generators held back, start line,
// finale with the end line, pause and loss of generators and backgrounds, and the win on the line.
#include <gtest/gtest.h>

#include "levelrun/level_manager.h"
#include "levelrun/level_test_support.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "world/background_management.h"
#include "world/stuff_generator.h"

namespace tf::test {
namespace {

// Builds a two-entry level table whose entry 1 holds generator and ground templates, then lets
// LevelManager load it and run. Most tests step time past a known moment (1 s for the enemies, 3 s
// for the countdown, generatorsDuration for the finale) and check generators, ground and lines on
// either side of it. Build must run first, because it sets the level pointer that the three
// accessors read. The win is tried by a direct trigger call, by real colliders and by a repair
// past the line.
class LevelManagerTest : public SaveStoreTest {
protected:
  /// A generators template with one enemy generator (tagged) and one pickup generator; a
  /// backgrounds template with one scrolling ground of speed 2.5.
  void MakeLevelTemplates() {
    GameObject* tile = engine.CreateTemplate("Tile");
    engine.CreateTemplate("Spawn Point", &tile->transform());

    generators = engine.CreateTemplate("Level Generators");
    GameObject* enemies = engine.CreateTemplate("Enemies", &generators->transform());
    enemies->SetTag("EnemiesGenerator");
    auto* g = enemies->AddComponent<StuffGenerator>();
    g->templates = {Ref<GameObject>(tile)};
    g->maxCount = 1;
    g->minTime = g->maxTime = 1000;  // never spawns within a test
    GameObject* pickups = engine.CreateTemplate("Pickups", &generators->transform());
    pickups->SetTag("PickupsGenerator");
    auto* p = pickups->AddComponent<StuffGenerator>();
    p->templates = {Ref<GameObject>(tile)};
    p->maxCount = 1;
    p->minTime = p->maxTime = 1000;
    // A generator with neither tag must end up in neither list, which is why the loader test
    // expects exactly one entry in each.
    GameObject* other = engine.CreateTemplate("Untagged Generator", &generators->transform());
    other->AddComponent<StuffGenerator>()->templates = {Ref<GameObject>(tile)};
    other->GetComponent<StuffGenerator>()->maxCount = 1;

    backgrounds = engine.CreateTemplate("Level Ground");
    auto* b = backgrounds->AddComponent<BackgroundManagement>();
    b->groubs.resize(1);
    b->groubs[0].backgrounds = tile;
    b->size = {16, 20};
    b->speed = 2.5f;
  }

  RunScene Build(float generatorsDuration = 5) {
    MakeLevelTemplates();
    startLine = engine.CreateObject("Start Line");
    startLine->transform().SetPosition({0, -4, 0});
    endLine = engine.CreateObject("End Line");
    endLine->transform().SetPosition({0, 20, 0});
    endLine->AddComponent<EndLine>();
    // Hidden until the finale, so its visibility tells whether the finale has begun.
    endLine->SetShown(false);
    GameObject* table = engine.CreateObject("Level Table");
    loader = table->AddComponent<LevelLoader>();
    // Entry 0 stays empty; the tests play entry 1, so a loader that ignored the stored level would
    // find no contents.
    loader->levels.resize(2);
    loader->levels[1] = {Ref<GameObject>(backgrounds), Ref<GameObject>(generators)};
    SerializationManagement::SetCurrentLevel(1);
    SerializationManagement::SetLoadedLevel(1);
    // These fields are filled in through the callback because the level is already loaded from the
    // table by the time BuildRunScene returns.
    RunScene s = BuildRunScene<LevelManager>(engine, [&](LevelManager& m) {
      m.levelLoader = loader;
      m.startLine = &startLine->transform();
      m.endLine = &endLine->transform();
      m.generatorsDuration = generatorsDuration;
    });
    level = static_cast<LevelManager*>(s.controller);
    return s;
  }

  StuffGenerator* EnemyGenerator() const { return level->enemiesGenerators.at(0).Get(); }
  StuffGenerator* PickupGenerator() const { return level->pickupGenerators.at(0).Get(); }
  BackgroundManagement* Ground() const { return level->bgManagement.at(0).Get(); }

  GameObject* generators = nullptr;
  GameObject* backgrounds = nullptr;
  GameObject* startLine = nullptr;
  GameObject* endLine = nullptr;
  LevelLoader* loader = nullptr;
  LevelManager* level = nullptr;
};

TEST_F(LevelManagerTest, TheLoaderSortsGeneratorsByTagAndFindsTheGrounds) {
  Build();
  ASSERT_EQ(level->enemiesGenerators.size(), 1u);
  ASSERT_EQ(level->pickupGenerators.size(), 1u);
  EXPECT_EQ(EnemyGenerator()->gameObject().name(), "Enemies");
  EXPECT_EQ(PickupGenerator()->gameObject().name(), "Pickups");
  ASSERT_EQ(level->bgManagement.size(), 1u);
  // The lines move at 1.6 times the ground's speed: 2.5 * 1.6 = 4 units a second, the figure
  // behind the distances in the tests below.
  EXPECT_FLOAT_EQ(level->LineSpeed(), 2.5f * 1.6f);
  EXPECT_EQ(LevelManager::Current(), level);
}

TEST_F(LevelManagerTest, ALevelBeyondTheTableIsAnError) {
  Build();
  // With two entries, 2 is the first index past the end; it and -1 must both throw instead of
  // reading outside the table.
  EXPECT_THROW(loader->LoadLevel(*level, 2), std::out_of_range);
  EXPECT_THROW(loader->LoadLevel(*level, -1), std::out_of_range);
}

TEST_F(LevelManagerTest, EnemyGeneratorsStartOneSecondInWhilePickupsRunAtOnce) {
  Build();
  EXPECT_FALSE(EnemyGenerator()->generating);
  EXPECT_TRUE(PickupGenerator()->generating);
  // 0.9 s and then 1.1 s lie on either side of the one-second hold.
  StepSeconds(0.9f);
  EXPECT_FALSE(EnemyGenerator()->generating);
  EXPECT_FALSE(level->User()->Shooting());  // still in the countdown
  StepSeconds(0.2f);
  EXPECT_TRUE(EnemyGenerator()->generating);
}

TEST_F(LevelManagerTest, GroundWaitsForTheCountdownAndTheStartLineLeaves) {
  Build();
  EXPECT_FALSE(Ground()->moving);
  Ref<GameObject> line(startLine);
  StepSeconds(1);
  // One second at 4 units a second takes the line from -4 to -8.
  EXPECT_NEAR(startLine->transform().position().y, -4 - 4.0f, 0.15f);
  StepSeconds(1.1f);
  // At 2.1 s the start line has been destroyed, which empties the Ref, while the ground still
  // waits for the countdown to end at 3 s.
  EXPECT_FALSE(line);
  EXPECT_FALSE(Ground()->moving);
  StepSeconds(1);
  EXPECT_TRUE(Ground()->moving);
}

TEST_F(LevelManagerTest, TheFinaleStopsTheGeneratorsAndBringsTheEndLineDown) {
  Build(5);
  // 4.9 s and 5.1 s bracket the duration of 5 s given to Build.
  StepSeconds(4.9f);
  EXPECT_FALSE(endLine->shown());
  EXPECT_TRUE(EnemyGenerator()->generating);
  StepSeconds(0.2f);
  EXPECT_TRUE(level->finaleStarted);
  EXPECT_TRUE(endLine->shown());
  EXPECT_FALSE(EnemyGenerator()->generating);
  EXPECT_FALSE(PickupGenerator()->generating);
  float y0 = endLine->transform().position().y;
  StepSeconds(1);
  EXPECT_NEAR(y0 - endLine->transform().position().y, 4.0f, 0.1f);
}

TEST_F(LevelManagerTest, APauseDuringTheFinaleStopsTheEndLine) {
  Build(1);
  StepSeconds(1.5f);
  ASSERT_TRUE(endLine->shown());
  level->Pause();
  // Lets the pause's 0.25 s animation finish before the position is taken, so the 2 s that follow
  // are compared from a settled state.
  StepSeconds(0.5f);
  float y = endLine->transform().position().y;
  EXPECT_TRUE(EnemyGenerator()->Paused());
  EXPECT_FALSE(Ground()->moving);
  StepSeconds(2);
  EXPECT_FLOAT_EQ(endLine->transform().position().y, y);
  level->Continue();
  EXPECT_FALSE(EnemyGenerator()->Paused());
  EXPECT_TRUE(Ground()->moving);
  StepSeconds(0.5f);
  // Half a second at 4 units a second is about 2 units; asking for more than 1.5 leaves room for
  // the first frames.
  EXPECT_LT(endLine->transform().position().y, y - 1.5f);
}

TEST_F(LevelManagerTest, WithoutATankTheFinaleNeverComes) {
  Build(2);
  level->Lose();
  // 8 s cover both the 2 s duration and the whole 5 s repair offer, so the finale must stay away
  // after the offer has ended too.
  StepSeconds(8);
  EXPECT_FALSE(endLine->shown());
  EXPECT_FALSE(level->finaleStarted);
}

TEST_F(LevelManagerTest, TheLossHoldsTheGeneratorsAndTheGround) {
  Build();
  // Waits past the 3 s countdown so that the ground is really moving before the loss stops it.
  StepSeconds(3.5f);
  ASSERT_TRUE(Ground()->moving);
  level->Lose();
  EXPECT_TRUE(EnemyGenerator()->Paused());
  EXPECT_TRUE(PickupGenerator()->Paused());
  EXPECT_FALSE(Ground()->moving);
}

TEST_F(LevelManagerTest, TheTankLeavingTheEndLineWinsUnlessItIsLost) {
  for (bool lose : {false, true}) {
    SCOPED_TRACE(lose);
    RunScene s = Build();
    GameObject* tank = engine.CreateObject("Tank Body");
    tank->SetTag("Player");
    auto* body = tank->AddComponent<BoxCollider>();
    GameObject* other = engine.CreateObject("Rock");
    auto* rock = other->AddComponent<BoxCollider>();
    if (lose) level->Lose();
    // The rock has no Player tag, so its leaving must not count. The trigger callback is called
    // directly, so no physics step is needed.
    endLine->GetComponent<EndLine>()->OnOverlapEnd(*rock);
    EXPECT_FALSE(level->won);
    endLine->GetComponent<EndLine>()->OnOverlapEnd(*body);
    EXPECT_EQ(level->won, !lose);
    EXPECT_EQ(s.congratulationsPanel->shown(), !lose);
    if (!lose) {
      EXPECT_FALSE(Ground()->moving);
    }
    Time::SetTimeScale(1);
    for (GameObject* root : engine.activeScene().roots()) Destroy(root);
    Step(1);
  }
}

TEST_F(LevelManagerTest, PausingOnTheEndLineIsNoPassingAndCrossingItWins) {
  Build();
  endLine->AddComponent<BoxCollider>()->isTrigger = true;
  endLine->GetComponent<BoxCollider>()->size = {18, 1.6f};
  endLine->SetShown(true);
  GameObject* tank = engine.CreateObject("Tank Body");
  tank->SetTag("Player");
  tank->AddComponent<Rigidbody>()->bodyType = RigidbodyType::Kinematic;
  tank->AddComponent<BoxCollider>()->size = {1.3f, 1.7f};
  tank->transform().SetPosition(endLine->transform().position());
  Step(3);
  // Hiding the tank also ends its overlap with the line. That must not be taken for a crossing, or
  // pausing on the line would win the level.
  tank->SetShown(false);  // a halt hides the tank while it is on the line
  Step(3);
  EXPECT_FALSE(level->won);
  tank->SetShown(true);
  Step(3);
  // The boxes are 1.6 and 1.7 high, so they part once their centres are more than 1.65 apart; 3
  // units is well clear.
  tank->transform().SetPosition(endLine->transform().position() + Vec3{0, -3, 0});
  Step(3);
  EXPECT_TRUE(level->won);
}

TEST_F(LevelManagerTest, ATankRepairedAboveTheEndLineHasPassedIt) {
  // The tank dies on the line; the repair brings it back at its start (y -8 here), above the line,
  // where the line's exit can no longer come.
  Build(1);
  StepSeconds(1.5f);
  ASSERT_TRUE(level->finaleStarted);
  level->Lose();
  endLine->transform().SetPosition({0, -4, 0});  // still above where the tank comes back
  level->Repairadscompleted();
  ASSERT_NE(level->User(), nullptr);
  // In 0.2 s the line can fall at most 0.8 units, from -4 to -4.8, so it is still above the tank
  // at -8 and there is no win yet.
  StepSeconds(0.2f);
  EXPECT_FALSE(level->won);
  level->Lose();
  endLine->transform().SetPosition({0, -11.5f, 0});  // gone on below it
  level->Repairadscompleted();
  // The tank at -8 never touches the line at -11.5, so no overlap can end; the win has to come
  // from comparing their positions.
  StepSeconds(0.2f);
  EXPECT_TRUE(level->won);
  EXPECT_TRUE(level->congratulationsPanel->shown());
}

} // namespace
} // namespace tf::test
