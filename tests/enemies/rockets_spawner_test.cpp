// Rocket barrages: the marks come one after another, each glowing from clear to red while it
// drifts, then fires its salvo straight down and goes out; a barrage started again runs once.
#include "enemies/rockets_spawner.h"
#include "hazard_test_support.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

// Runs a barrage of one to three marks on a fixed schedule and counts the rockets it leaves
// behind. MakeBarrage fixes the wait between marks at 0.1 s and the glow at 0.5 s, so each check
// can be placed between two known moments. Init starts the barrage, and current counts the marks
// that have had their turn.
class RocketsSpawnerTest : public HazardTest {
protected:
  RocketsSpawner* MakeBarrage(int marks) {
    GameObject* o = engine.CreateObject("barrage");
    o->SetShown(false);
    o->transform().SetPosition({0, 10, 0});
    RocketsSpawner* r = o->AddComponent<RocketsSpawner>();
    for (int i = 0; i < marks; ++i) {
      GameObject* m = engine.CreateObject("mark");
      m->transform().SetParent(&o->transform());
      m->SetShown(false);
      r->marks.emplace_back(m->AddComponent<Sprite>());
    }
    r->minTime = r->maxTime = 0.1f;
    r->rocketDuration = 0.5f;
    r->shootOptions.bulletTemplate = BulletTemplate("rocket", 10, false);
    // At speed 0 the rockets stay where they were fired, so a whole barrage can be counted at its
    // end.
    r->shootOptions.speed = 0;
    o->SetShown(true);
    return r;
  }
  size_t Rockets() const {
    size_t n = 0;
    // Only clones are counted, each adding 1; the template is named plain "rocket".
    for (Bullet* b : engine.FindAll<Bullet>()) n += b->gameObject().name() == "rocket(Clone)";
    return n;
  }
};

TEST_F(RocketsSpawnerTest, EachMarkWarnsThenFiresStraightDownAndGoesOut) {
  MakeRun(false);
  RocketsSpawner* r = MakeBarrage(3);
  r->Init();
  Sprite& first = *r->marks[0];
  EXPECT_TRUE(first.gameObject().shown());
  EXPECT_EQ(first.color.a, 0) << "clear at first";
  EXPECT_NEAR(first.transform().position().y, 10, 1e-5f);
  EXPECT_LE(std::abs(first.transform().position().x), 2.0f) << "within the strip of range 4";
  const float x0 = first.transform().position().x;
  StepSeconds(0.25f);
  EXPECT_GT(first.color.a, 0.3f);
  EXPECT_LT(first.color.a, 0.7f);
  EXPECT_NEAR(std::abs(first.transform().position().x - x0), 0.25f, 0.03f) << "drifts 1 unit per second";
  EXPECT_EQ(Rockets(), 0u);
  // Now 0.55 s in: the first mark fired at 0.5 s, while the second, lit at 0.1 s, is not due until
  // 0.6 s.
  StepSeconds(0.3f);
  EXPECT_EQ(Rockets(), 1u);
  EXPECT_FALSE(first.gameObject().shown());
  for (Bullet* b : engine.FindAll<Bullet>()) {
    EXPECT_NEAR(b->transform().up().y, -1, 1e-5f) << "straight down";
    EXPECT_TRUE(b->playerOnly);
  }
  StepSeconds(1);
  EXPECT_EQ(Rockets(), 3u) << "one salvo per mark, then the barrage ends";
  EXPECT_EQ(r->current, 3);
}

TEST_F(RocketsSpawnerTest, StartedAgainMidwayItRunsOnceFromTheFirstMark) {
  MakeRun(false);
  RocketsSpawner* r = MakeBarrage(3);
  r->Init();
  StepSeconds(0.15f);  // two marks lit
  // The first run still has two glowing marks and one to come. If it went on beside the new one,
  // more than three rockets would appear.
  r->Init();
  StepSeconds(2);
  EXPECT_EQ(Rockets(), 3u) << "no mark fires twice, none is skipped";
  EXPECT_EQ(r->current, 3);
}

TEST_F(RocketsSpawnerTest, DieHidesTheMarksAndTheSpawner) {
  MakeRun(false);
  RocketsSpawner* r = MakeBarrage(2);
  r->Init();
  r->Die();
  EXPECT_FALSE(r->gameObject().shown());
  for (auto& m : r->marks) EXPECT_FALSE(m->gameObject().shown());
}

} // namespace
} // namespace tf::test
