// The boss: bursts, the second pattern, columns of small tanks, its hit rules, its movement, and
// the castle it arms when it is gone (but not when the run was lost or the scene ends).
#include "boss_test_support.h"
#include "enemies/bezier_curve.h"

namespace tf::test {
namespace {

// Each test sets up a stage with MakeStage, puts a boss in it with MakeBoss, moves simulated time
// on with Step or StepSeconds, and then reads what shows from outside: flags, health, positions,
// object counts. MakeStage has to come first, because it fills the background and castle members
// that later checks read. Time adds up within a test, so an inserted step shifts the expectations
// after it.
class BossTest : public BossStageTest {};

TEST_F(BossTest, BurstsOpenWithSilenceThenFireTwoSecondsAndPauseHalfASecond) {
  MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0}, [](Boss& b) { b.enableShooting = true; });
  struct Sample {
    float at;
    bool on;
  };
  // The bursts run from 2 to 4 s and from 4.5 to 6.5 s. The samples keep at least 0.1 s away from
  // each change, so the length of one step cannot decide the result. Times count from the start
  // and must ascend, since the loop steps by the difference: 1.9 to 2.1 steps 0.2 s.
  const Sample samples[] = {{0.5f, false}, {1.9f, false}, {2.1f, true}, {3.9f, true},
                            {4.1f, false}, {4.4f, false}, {4.6f, true}, {6.4f, true}, {6.7f, false}};
  float now = 0;
  for (const Sample& s : samples) {
    StepSeconds(s.at - now);
    now = s.at;
    EXPECT_EQ(boss->Bursting(), s.on) << "at " << s.at << " s";
  }
}

TEST_F(BossTest, TheSecondPatternFiresEverySecondOnlyDuringBursts) {
  MakeStage();
  GameObject* shell = engine.CreateTemplate("shell");
  shell->AddComponent<Bullet>();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0}, [&](Boss& b) {
    b.enableShooting = true;
    b.enableExtraShoot = true;
    b.extraShoot.bulletTemplate = shell;
    // Shells that stand still do not fly away, so the number of live bullets stays the number of
    // shots. The count takes in bullets from any source, but only the second pattern is given a
    // template here.
    b.extraShoot.speed = 0;
  });
  auto shells = [&] { return int(engine.FindAll<Bullet>().size()); };
  StepSeconds(1.95f);
  EXPECT_EQ(shells(), 0) << "the silence of the opening";
  StepSeconds(2.0f);  // 3.95 s: shots at 2 and 3 s
  EXPECT_EQ(shells(), 2);
  (void)boss;
}

TEST_F(BossTest, ReleasesFiveTanksAQuarterSecondApartEveryFiveSeconds) {
  MakeStage();
  GameObject* tank = engine.CreateTemplate("small tank");
  tank->AddComponent<HealthHandler>();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0}, [&](Boss& b) { b.enemyTemplate = tank; });
  // Counts the clones among the scene's roots. The "(Clone)" suffix tells a released tank from its
  // template, and a tank parented to the boss would not be counted.
  auto released = [&] {
    int n = 0;
    for (GameObject* root : engine.activeScene().roots())
      if (root->name() == "small tank(Clone)") ++n;
    return n;
  };
  // The first column leaves at 5, 5.25, 5.5, 5.75 and 6 s. The checks fall at 4.9, 5.1, 5.6, 6.2
  // and 10.2 s, which gives 0, 1, 3, 5 and, with the first tank of the column at 10 s, 6.
  StepSeconds(4.9f);
  EXPECT_EQ(released(), 0);
  StepSeconds(0.2f);
  EXPECT_EQ(released(), 1);
  StepSeconds(0.5f);
  EXPECT_EQ(released(), 3);
  StepSeconds(0.6f);
  EXPECT_EQ(released(), 5);
  StepSeconds(4);
  EXPECT_EQ(released(), 6) << "the next column, 5 s after the last one began";
  (void)boss;
}

TEST_F(BossTest, OnlyThePlayersSideHurtsIt) {
  BossStageManagement* stage = MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 0, 0});
  Step();
  // Held by a Ref because the hit destroys the bullet: the Ref then tests false, where a plain
  // pointer would dangle. Its damage of 400 differs from the fixed cost of 50, so the check shows
  // which one counts.
  Ref<Bullet> heavy(BulletAt({0, 0, 0}, /*up=*/true, 400));
  Step(2);
  EXPECT_EQ(Health(*boss), 950) << "a player's bullet costs 50, whatever its damage";
  EXPECT_FALSE(heavy) << "and is used up";
  // Half a unit off the centre is still well inside the boss's 3 by 3 box, so the bullet is spared
  // for its direction and not because it missed.
  BulletAt({0.5f, 0, 0}, /*up=*/false, 60);
  Step(2);
  EXPECT_EQ(Health(*boss), 950) << "bullets fired down the screen (its own) pass through";
  TaggedAt({0, 0.5f, 0}, tags::Shelter);
  Step(2);
  EXPECT_EQ(Health(*boss), 850) << "the shield costs 100";
  const int32_t scoreBefore = stage->score.Value();
  TaggedAt({0, -0.5f, 0}, tags::Lesser);
  Step(2);
  EXPECT_FALSE(boss->gameObject().shown()) << "the laser kills it at once";
  EXPECT_EQ(stage->score.Value(), scoreBefore) << "without reward";
}

TEST_F(BossTest, DescendsToItsStationThenApproachesAndRidesItsPath) {
  MakeStage();
  GameObject* pathObject = engine.CreateObject("path");
  auto* path = pathObject->AddComponent<BezierCurve>();
  // A control point only refers to two transforms, its position and its handle, so each needs an
  // object of its own in the scene.
  auto point = [&](Vec3 p, Vec3 h) {
    GameObject* a = engine.CreateObject("point");
    a->transform().SetPosition(p);
    GameObject* b = engine.CreateObject("handle");
    b->transform().SetPosition(h);
    return ControlPoint{Ref<Transform>(&a->transform()), Ref<Transform>(&b->transform())};
  };
  path->controlPoints = {point({-3, 6, 0}, {-3, 8, 0}), point({3, 6, 0}, {3, 4, 0})};
  auto movement = std::make_shared<BossMovement>();
  movement->speed = 5;
  movement->stopPos = 8;
  movement->speedOnCurve = 0.25f;
  Boss* boss = MakeBoss<Boss>(1000, {0, 14, 0}, [&](Boss& b) {
    b.movementCurve = path;
    b.movementAnimation = movement;
  });
  StepSeconds(0.6f);
  EXPECT_NEAR(boss->transform().position().y, 11, 0.2f) << "straight down at 5 units/s";
  EXPECT_NEAR(boss->transform().position().x, 0, 1e-4f);
  // The descent from 14 to 8 at 5 units/s takes 1.2 s and the test is now at 0.6 s, so 0.7 s more
  // passes its end by 0.1 s. With the approach and the last 0.1 s, the boss has ridden the path
  // for about 0.2 s.
  StepSeconds(0.7f + BossMovement::kApproachSeconds + 0.1f);
  EXPECT_NEAR(boss->transform().position().x, path->CurrentPosition().x, 0.2f) << "on the path after the approach";
  const float before = path->Percentage();
  StepSeconds(1);
  EXPECT_NEAR(path->Percentage() - before, 0.25f, 0.03f) << "riding at speedOnCurve";
  EXPECT_NEAR(boss->transform().position().x, path->CurrentPosition().x, 0.1f);
}

TEST_F(BossTest, WithoutAPathTheDescentEndsBelowItsStopAndCallsBack) {
  MakeStage();
  auto movement = std::make_shared<BossMovement>();
  movement->addToTimeline = false;
  Boss* boss = MakeBoss<Boss>(1000, {0, 10, 0}, [](Boss& b) { b.enableShooting = false; });
  bool finished = false;
  // The movement is run directly instead of being given to the boss, which lets the test pass its
  // own callback.
  movement->Animate(*boss, [&] { finished = true; });
  StepSeconds(1);
  EXPECT_TRUE(finished);
  const float y = boss->transform().position().y;
  // Strictly below 8: the descent ends on a step that has passed the stop, and the boss is not set
  // back to it.
  EXPECT_LT(y, 8);
  StepSeconds(1);
  EXPECT_FLOAT_EQ(boss->transform().position().y, y) << "it stays where the descent ended";
}

TEST_F(BossTest, KilledItRevealsAndArmsTheCastle) {
  BossStageManagement* stage = MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  StepSeconds(2.5f);  // the opening slide is over
  const float before = background->position().y;
  EXPECT_NEAR(before, -12, 0.2f) << "the opening slide: 2 s at 6 units/s";
  EXPECT_FALSE(castle->Armed());
  Kill(*boss);
  // No step lies between the kill and this check, so the castle has to be armed within the call
  // that sets the health to 0.
  EXPECT_TRUE(castle->Armed());
  ASSERT_TRUE(stage->bossDefeatedAt);
  StepSeconds(1);
  EXPECT_NEAR(background->position().y, before - 6, 0.2f) << "the closing slide at 6 units/s";
}

TEST_F(BossTest, TheClosingSlideStopsAtItsMinimum) {
  // Despite its name, minZ bounds the background's y. From about -12 the limit of -20 is 8 units
  // away, reached after 1.3 s at 6 units/s. The checks at 3 and 9 s fall during the slide and
  // after its end.
  MakeStage({0, -12, 0}, [](BossStageManagement& s) { s.minZ = -20; });
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  StepSeconds(2.5f);
  Kill(*boss);
  StepSeconds(3);  // far less than the slide's 8.5 s
  EXPECT_FLOAT_EQ(background->position().y, -20);
  StepSeconds(6);
  EXPECT_FLOAT_EQ(background->position().y, -20);
}

TEST_F(BossTest, HiddenByALostRunItArmsNothingAndARepairBringsItBack) {
  BossStageManagement* stage = MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  StepSeconds(0.5f);
  HealthHandler* health = boss->gameObject().GetComponent<HealthHandler>();
  // A value other than the maximum of 1000, so that a repair which refilled the health would be
  // noticed.
  health->SetCurrentHealth(700);
  stage->Lose();
  Step();
  EXPECT_FALSE(boss->gameObject().shown());
  EXPECT_FALSE(castle->Armed()) << "a loss is not the boss's defeat";
  stage->Repairadscompleted();
  Step();
  EXPECT_TRUE(boss->gameObject().shown());
  EXPECT_EQ(health->CurrentHealth(), 700);
  Kill(*boss);
  EXPECT_TRUE(castle->Armed());
}

TEST_F(BossTest, TheEndOfTheSceneArmsNothing) {
  MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  Step();
  // The boss goes with its health still full, which is how its removal differs from a kill.
  Destroy(&boss->gameObject());
  Step();
  EXPECT_FALSE(castle->Armed());
}

TEST_F(BossTest, TheBigLaserWidensRunsItsTrainClosesAndStopsWithItsBoss) {
  MakeStage();
  Boss* boss = MakeBoss<Boss>(1000, {0, 8, 0});
  GameObject* laserObject = engine.CreateObject("laser", &boss->transform());
  GameObject* beam = engine.CreateObject("beam", &laserObject->transform());
  GameObject* train = engine.CreateObject("train", &laserObject->transform());
  GameObject* up = engine.CreateObject("up", &laserObject->transform());
  GameObject* down = engine.CreateObject("down", &laserObject->transform());
  up->transform().SetLocalPosition({0, 0, 0});
  down->transform().SetLocalPosition({0, -20, 0});
  auto* laser = laserObject->AddComponent<BigLaser>();
  laser->mainPiece = beam->AddComponent<Sprite>();
  laser->train = train;
  laser->upPoint = &up->transform();
  laser->downPoint = &down->transform();
  beam->SetShown(false);
  train->SetShown(false);
  laser->Init();
  // A shot widens for 1 s, runs its train for 1.5 s and closes for 0.5 s. Half way through the
  // widening the scale is 0.1 + 0.9 * 0.5 = 0.55.
  StepSeconds(0.5f);
  EXPECT_TRUE(beam->shown());
  EXPECT_NEAR(beam->transform().localScale().x, 0.55f, 0.05f) << "widening from a tenth";
  EXPECT_FALSE(train->shown());
  StepSeconds(1.25f);  // 1.75 s: half way through the 1.5 s run
  EXPECT_TRUE(train->shown());
  // The points are local to the boss at height 8, so the train runs from 8 down to -12 and is at
  // -2 half way. It covers about 13 units/s, hence the wide tolerance.
  EXPECT_NEAR(train->transform().position().y, 8 - 10, 1.0f);
  StepSeconds(1.0f);  // 2.75 s: closing
  EXPECT_FALSE(train->shown());
  EXPECT_TRUE(beam->shown());
  StepSeconds(0.4f);
  EXPECT_FALSE(beam->shown()) << "a shot lasts 3 s";
  EXPECT_FALSE(laser->Firing());

  // The same laser can fire again after a finished shot. The checks come 2.5 s into this one, when
  // an undisturbed shot would still be closing, so a beam that is gone shows that the kill ended
  // it.
  laser->Init();
  StepSeconds(0.5f);
  Kill(*boss);
  StepSeconds(2);
  EXPECT_FALSE(laser->Firing()) << "the phases stop with the boss";
  EXPECT_FALSE(train->shown());
  EXPECT_FALSE(beam->shown());
}

} // namespace
} // namespace tf::test
