// The game-state hash: equal for equal states, changed by each part it covers, and the first
// difference named by object and field.
#include <functional>
#include <string>

#include <gtest/gtest.h>

#include "player/health_handler.h"
#include "replay/state_hash.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/random.h"
#include "runtime/core/transform.h"

namespace tf::test {
namespace {

// A tank with health and a gun under it, and an enemy, in a fresh engine stepped once.
struct SmallScene {
  // The fixed seed matters because the random source is part of the hash: scenes built one after
  // the other must start from the same random state to compare equal.
  SmallScene() : engine(EngineConfig{.headless = true, .seed = 3}) {
    // Quiet is a process-wide switch, so the destructor turns it off again for the tests that
    // follow.
    Log::SetQuiet(true);
    tank = engine.CreateObject("Tank");
    tank->AddComponent<HealthHandler>()->maxHealth = 100;
    // The current health differs from the maximum, so a capture that took the wrong one of the two
    // would show.
    tank->GetComponent<HealthHandler>()->SetCurrentHealth(80);
    gun = engine.CreateObject("Gun", &tank->transform());
    enemy = engine.CreateObject("Enemy");
    enemy->transform().SetLocalPosition({2, 5, 0});
    engine.Frame(1.0f / 60);
  }
  ~SmallScene() { Log::SetQuiet(false); }
  StateSummary Summary() const { return Summarize(CaptureGameState(engine)); }

  Engine engine;
  // Plain pointers to objects that live in the engine. They are good only while the scene exists
  // and the object has not been destroyed.
  GameObject* tank = nullptr;
  GameObject* gun = nullptr;
  GameObject* enemy = nullptr;
};

TEST(StateHashTest, ReadingTheStateChangesNothingAndGivesTheSameHashAgain) {
  SmallScene scene;
  uint64_t before = Random::StateDigest();
  uint64_t first = GameStateHash(scene.engine);
  EXPECT_EQ(GameStateHash(scene.engine), first);
  // The random source was only looked at: the next number is the one it would have been.
  EXPECT_EQ(Random::StateDigest(), before);
}

TEST(StateHashTest, TheStateListsLiveObjectsDepthFirstWithHealthWhereThereIsOne) {
  SmallScene scene;
  scene.engine.CreateObject("Hidden")->SetShown(false);
  GameState state = CaptureGameState(scene.engine);
  // An ASSERT, since the lines below index into the list. Three objects, not four, means that the
  // hidden one was left out.
  ASSERT_EQ(state.objects.size(), 3u);
  EXPECT_EQ(state.objects[0].name, "Tank");
  EXPECT_EQ(state.objects[0].health, 80);
  EXPECT_EQ(state.objects[1].name, "Gun");
  EXPECT_FALSE(state.objects[1].health.has_value());
  EXPECT_EQ(state.objects[2].name, "Enemy");
  // The extra parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(state.objects[2].position, (Vec3{2, 5, 0}));
}

TEST(StateHashTest, TwoScenesBuiltAlikeHashAlike) {
  StateSummary a, b;
  {
    // The inner scope tears the first engine down before the second is built, so equality also
    // shows that the hash depends on neither object addresses nor leftovers of an earlier engine.
    SmallScene scene;
    a = scene.Summary();
  }
  {
    SmallScene scene;
    b = scene.Summary();
  }
  EXPECT_EQ(a, b);
}

TEST(StateHashTest, EachChangeChangesTheHashAndIsNamed) {
  struct Case {
    const char* what;
    std::function<void(SmallScene&)> change;
    std::string named;
  };
  // The number after # is the object's place in the depth-first list: Tank 0, Gun 1, Enemy 2. The
  // earliest difference is the one named, so moving the tank reports #0 even though the gun hangs
  // under it. The destroyed case needs a frame after Destroy before the object is gone. Drawing a
  // random number touches no object, which leaves the random source to be named.
  const Case cases[] = {
      {"moved", [](SmallScene& s) { s.enemy->transform().SetLocalPosition({2, 5.0001f, 0}); },
       "object \"Enemy\" (#2): position"},
      {"parent moved", [](SmallScene& s) { s.tank->transform().Translate({0.5f, 0, 0}); },
       "object \"Tank\" (#0): position"},
      {"turned", [](SmallScene& s) { s.gun->transform().SetLocalRotation(Quat::Euler(0, 0, 1)); },
       "object \"Gun\" (#1): rotation"},
      {"hurt", [](SmallScene& s) { s.tank->GetComponent<HealthHandler>()->SetCurrentHealth(79); },
       "object \"Tank\" (#0): health"},
      {"renamed", [](SmallScene& s) { s.gun->SetName("Cannon"); }, "object #1: recorded \"Gun\", replayed \"Cannon\""},
      {"new object", [](SmallScene& s) { s.engine.CreateObject("Bullet"); },
       "object \"Bullet\" (#3): not in the recording"},
      {"destroyed", [](SmallScene& s) { s.engine.Destroy(s.enemy); s.engine.Frame(1.0f / 60); },
       "object \"Enemy\" (#2): missing in the replay"},
      {"hidden", [](SmallScene& s) { s.enemy->SetShown(false); }, "object \"Enemy\" (#2): missing in the replay"},
      {"random drawn", [](SmallScene&) { Random::NextU32(); }, "random source"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps one change from leaking into the next.
    SmallScene scene;
    StateSummary recorded = scene.Summary();
    c.change(scene);
    StateSummary replayed = scene.Summary();
    EXPECT_NE(recorded.hash, replayed.hash);
    EXPECT_EQ(FirstDifference(recorded, replayed), c.named);
    // Equal summaries give an empty string, which is how a caller can tell that nothing differs.
    EXPECT_EQ(FirstDifference(recorded, recorded), "");
  }
}

} // namespace
} // namespace tf::test
