// Whole level runs, headless, as `treadfire --headless --level N --bot` plays them.
#include <fstream>
#include <set>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "levelrun/level_manager.h"
#include "enemies/enemy.h"
#include "levels/bot_driver.h"
#include "levels/level_run_fixture.h"
#include "player/health_handler.h"
#include "player/player.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/assets.h"
#include "runtime/audio/sound_player.h"
#include "platform/install_services.h"

namespace tf::test {
namespace {

// Plays whole levels in a headless engine and checks the outcome through the run report, the live
// game state and the save store. A test usually makes a LevelRun, adjusts the saved progress, then
// calls Run, which loads the level and plays it for at most the given frames. Tests that step in
// halfway go on from there with single engine frames. Progress must be set between those two
// calls, as the level is loaded inside Run. Limits are counted in frames at 60 a second, so this
// one is 7200.
constexpr long kTwoMinutes = 120 * 60;

TEST_F(LevelRunTest, TheBotWinsLevelZeroAfterTheFinale) {
  LevelRun run(7, dir.path());
  RunReport r = run.Run({.level = 0, .bot = true, .endWhenOver = true}, kTwoMinutes);
  EXPECT_EQ(r.level, 0);
  EXPECT_EQ(r.result, "won") << r.ToJson().dump();
  EXPECT_GE(r.seconds, 80.0);
  EXPECT_LT(r.frames, kTwoMinutes);  // the run ended the program by itself
  EXPECT_GT(r.kills, 10);
  EXPECT_GT(r.score, 0);
  EXPECT_EQ(r.coins, SaveSystem::GetInt("Gold"));
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 1);  // the next level is unlocked
  EXPECT_GT(r.spawned["enemy_light"], 10) << "what the generators brought in";
  // The message is evaluated only when the check fails, so front() is never called on an empty
  // list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(LevelRunTest, WithThreeOfEveryAttackTheBotFiresAllTenKinds) {
  LevelRun run(7, dir.path());
  for (int i = 0; i < 10; ++i) SerializationManagement::SetAttacksCount(i, 3);
  RunReport r = run.Run({.level = 0, .bot = true, .endWhenOver = true}, kTwoMinutes);
  EXPECT_EQ(r.result, "won") << r.ToJson().dump();
  // The report has one entry per attack kind with its count, so the size counts kinds, not shots.
  EXPECT_EQ(r.attacksFired.size(), 10u) << r.ToJson().dump();
  int32_t pickups = 0;
  for (const auto& [kind, n] : r.pickups) pickups += n;
  EXPECT_GE(pickups, 1);
  EXPECT_GT(r.gems, 0);
}

TEST_F(LevelRunTest, TheSameSeedGivesTheSameRun) {
  nlohmann::ordered_json first, second, other;
  {
    // Each run has its own save folder and ends with its block, so the second starts from the same
    // empty progress as the first.
    ScratchDir a;
    LevelRun run(11, a.path());
    first = run.Run({.level = 1, .bot = true, .endWhenOver = true}, 40 * 60).ToJson();
  }
  {
    ScratchDir b;
    LevelRun run(11, b.path());
    second = run.Run({.level = 1, .bot = true, .endWhenOver = true}, 40 * 60).ToJson();
  }
  EXPECT_EQ(first, second);
  // Guards against two reports that are equal only because nothing happened.
  EXPECT_GT(first["kills"].get<int>(), 0);
}

// Each result sounds: the repair offer its cue, the defeat panel "lose", the win panel "win".
TEST_F(LevelRunTest, TheRepairOfferTheDefeatAndTheWinEachPlayTheirCue) {
  // A missing panel, sound player or clip gives false. The clip is tested for null before the
  // comparison, so an asset that is not found cannot match an unset clip.
  auto playing = [](const Ref<GameObject>& panel, const char* clip) {
    auto* source = panel ? panel->GetComponent<SoundPlayer>() : nullptr;
    return source && source->clip && source->clip == Assets::Find<AudioClip>(clip) && source->isPlaying();
  };
  {
    LevelRun run(3, dir.path());
    // Played without the bot, so nobody accepts the repair offer and it can run out.
    run.Run({.level = 2}, 60);
    GameManagement* gm = GameManagement::Instance();
    ASSERT_NE(gm, nullptr);
    gm->User()->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
    run.engine().Frame(1.0f / 60.0f);
    EXPECT_TRUE(playing(gm->repairPanel, "repair offer"));
    // Six seconds at most, a little longer than the five-second offer; the loop stops as soon as
    // the run is over.
    for (int i = 0; i < 6 * 60 && !gm->runOver; ++i) run.engine().Frame(1.0f / 60.0f);
    ASSERT_TRUE(gm->runOver);
    run.engine().Frame(1.0f / 60.0f);
    EXPECT_TRUE(playing(gm->losePanel, "lose"));
  }
  // A second run in a fresh folder, since the first has already ended in defeat; its
  // GameManagement has to be fetched anew.
  ScratchDir other;
  LevelRun run(3, other.path());
  run.Run({.level = 2}, 60);
  GameManagement* gm = GameManagement::Instance();
  ASSERT_NE(gm, nullptr);
  gm->EnableCongratulationsPanel();
  run.engine().Frame(1.0f / 60.0f);
  EXPECT_TRUE(playing(gm->congratulationsPanel, "win"));
}

TEST_F(LevelRunTest, ADeadTankIsRepairedWithCoinsThroughTheRepairButton) {
  LevelRun run(3, dir.path());
  SerializationManagement::SetCoins(1500);
  LevelRunOptions options{.level = 2, .bot = true};
  // Without endWhenOver and with only 360 frames, Run returns in mid-level and leaves the engine
  // ready to be stepped further.
  RunReport before = run.Run(options, 6 * 60);
  ASSERT_EQ(before.result, "running");
  GameManagement* gm = GameManagement::Instance();
  ASSERT_NE(gm, nullptr);
  ASSERT_NE(gm->User(), nullptr);
  for (int i = 0; i < 20 * 60 && gm->enemies.Count() < 2; ++i) run.engine().Frame(1.0f / 60.0f);
  // Read after the wait for enemies, because kills during that wait may have changed the sum.
  int32_t coins = gm->coins.Value();
  // The enemies alive at the loss come back with the health they had.
  std::vector<std::pair<Ref<Enemy>, int32_t>> alive;
  for (Enemy* e : gm->enemies.Items())
    alive.emplace_back(e, e->gameObject().GetComponent<HealthHandler>()->CurrentHealth());
  ASSERT_FALSE(alive.empty());
  // The reference turns empty when the tank is destroyed, which later shows that the repair
  // brought a new tank instead of reviving the old one.
  Ref<Player> first(gm->User());
  auto* health = first->gameObject().GetComponent<HealthHandler>();
  health->SetCurrentHealth(0);  // destroyed
  // The loss is registered inside SetCurrentHealth, with no frame in between.
  ASSERT_TRUE(gm->lost);
  for (int i = 0; i < 60 && gm->lost; ++i) run.engine().Frame(1.0f / 60.0f);  // the bot taps "repair"
  EXPECT_FALSE(gm->lost);
  EXPECT_FALSE(first);
  ASSERT_NE(gm->User(), nullptr);
  // With 1500 coins at the loss, for example, at most 530 may be left.
  EXPECT_LE(gm->coins.Value(), coins - 1000 + 30);  // paid (a kill in these frames may pay a little)
  EXPECT_EQ(SaveSystem::GetInt("Gold"), gm->coins.Value());
  EXPECT_FALSE(gm->repairPanel->shown());
  for (auto& [enemy, health] : alive) {
    ASSERT_TRUE(enemy);
    EXPECT_TRUE(enemy->gameObject().shown());
    EXPECT_TRUE(gm->enemies.Contains(*enemy));
    EXPECT_EQ(enemy->gameObject().GetComponent<HealthHandler>()->CurrentHealth(), health);
  }
  // The run goes on: the repair offer never expires into the lose panel.
  for (int i = 0; i < 8 * 60; ++i) run.engine().Frame(1.0f / 60.0f);
  EXPECT_FALSE(gm->runOver);
  EXPECT_FALSE(gm->losePanel->shown());
}

TEST_F(LevelRunTest, ABotSetToThinkEveryZeroFramesThinksEveryFrame) {
  LevelRun run(5, dir.path());
  ASSERT_EQ(run.Run({.level = 0, .bot = true}, 60).result, "running");
  BotDriver* bot = nullptr;
  for (GameObject* root : run.engine().activeScene().roots())
    if (root->name() == "Autoplay") bot = root->GetComponent<BotDriver>();
  ASSERT_NE(bot, nullptr);
  bot->thinkEvery = 0;
  for (int i = 0; i < 30; ++i) run.engine().Frame(1.0f / 60.0f);
  EXPECT_TRUE(errors.empty());
}

TEST_F(LevelRunTest, WithoutCoinsTheLossEndsTheRun) {
  LevelRun run(5, dir.path());
  RunReport before = run.Run({.level = 0, .bot = true, .endWhenOver = true}, 5 * 60);
  GameManagement* gm = GameManagement::Instance();
  ASSERT_NE(gm, nullptr);
  gm->User()->gameObject().GetComponent<HealthHandler>()->SetCurrentHealth(0);
  long frames = 0;
  // The cap of 600 frames turns a run that never quits into a failed check instead of an endless
  // loop.
  while (!run.engine().quitRequested() && frames < 10 * 60) {
    run.engine().Frame(1.0f / 60.0f);
    ++frames;
  }
  EXPECT_TRUE(run.engine().quitRequested());
  // Run has already returned, so the report is collected by hand, with the 300 or so earlier
  // frames added to those stepped here.
  RunReport r = CollectRunReport(run.engine(), before.frames + frames);
  EXPECT_EQ(r.result, "lost");
  EXPECT_TRUE(gm->losePanel->shown());
  // Accepts about 312 to 348 frames.
  EXPECT_NEAR(frames / 60.0, 5.5, 0.3);  // the 5 s offer, then the end of the program
}

TEST_F(LevelRunTest, TheReportNamesTheTanksFeaturesAndNoTwoTanksOfAGroupShareThem) {
  // One set per group of four tanks: tank 7 goes to seen[1]. Inserting a feature list already in
  // the set returns false, which exposes the duplicate.
  std::set<std::vector<std::string>> seen[4];
  for (int32_t tank = 0; tank < 16; ++tank) {
    SCOPED_TRACE(tank);
    LevelRun run(1, dir.path() / std::to_string(tank));
    SerializationManagement::SetSelectedTank(tank);
    const RunReport r = run.Run({.level = 5, .bot = true}, 30);
    EXPECT_EQ(r.tankFeatures.empty(), tank == 0) << "only the first tank has no extra weapon";
    EXPECT_TRUE(seen[tank / 4].insert(r.tankFeatures).second) << "a list another tank of its group reports";
  }
}

TEST_F(LevelRunTest, TheReportIsWrittenAsJson) {
  RunReport r;
  r.level = 3;
  r.result = "lost";
  r.score = 1234;
  r.coins = 56;
  r.kills = 7;
  r.frames = 600;
  r.seconds = 10.5;
  r.attacksFired = {{"Fire Attack", 2}, {"Heal Attack", 1}};
  r.pickups = {{"heal", 1}};
  r.gems = 15;
  r.spawned = {{"enemy_light", 12}, {"mine", 3}};
  r.tankFeatures = {"secondGun2", "blades3"};
  r.scene = "Level 2";
  // The test does not create the "reports" folder, so writing has to do it.
  std::filesystem::path file = dir.path() / "reports" / "R.json";
  WriteRunReport(file, r);
  std::ifstream in(file);
  nlohmann::ordered_json j = nlohmann::ordered_json::parse(in);
  // Compared as text, so the order of the keys counts too. With no script set, the report has no
  // "script" key.
  EXPECT_EQ(j.dump(), R"({"level":3,"result":"lost","score":1234,"coins":56,"kills":7,"ads":0,"frames":600,"seconds":10.5,)"
            R"("attacksFired":{"Fire Attack":2,"Heal Attack":1},"pickups":{"heal":1},"gems":15,)"
            R"("spawned":{"enemy_light":12,"mine":3},"tankFeatures":["secondGun2","blades3"],"scene":"Level 2"})");
  // A scripted run says how its script went.
  r.script = "passed";
  // The second write must replace the first, as parsing would fail on two documents in one file.
  WriteRunReport(file, r);
  std::ifstream again(file);
  EXPECT_EQ(nlohmann::ordered_json::parse(again).value("script", ""), "passed");
}

TEST_F(LevelRunTest, AReportThatCannotBeWrittenSaysWhere) {
  // A regular file stands where the folder should be, so the write fails whatever rights the user
  // has.
  std::filesystem::path blocked = dir.path() / "file";
  std::ofstream(blocked) << "x";
  try {
    WriteRunReport(blocked / "R.json", RunReport{});
    FAIL() << "no error";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find((blocked / "R.json").string()), std::string::npos) << e.what();
  }
}

TEST_F(LevelRunTest, ChoosingALevelUnlocksUpToItAndNoneMeansTheHighestUnlocked) {
  LevelRun run(1, dir.path());
  EXPECT_EQ(PrepareLevelRun({.level = 6}), "Level 0");
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 6);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 6);
  EXPECT_EQ(PrepareLevelRun({.level = 2}), "Level 0");
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 6);  // never lowered
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 2);
  // With no level given, the highest unlocked one is loaded: 6, not the 2 loaded just before.
  EXPECT_EQ(PrepareLevelRun({}), "Level 0");
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 6);
  // Levels go in tens: 0 to 8 share "Level 0", 9 is "Boss 1", and 10 to 18 share "Level 2", so 12
  // lands there.
  EXPECT_EQ(PrepareLevelRun({.level = 12}), "Level 2");
  EXPECT_EQ(PrepareLevelRun({.level = 9}), "Boss 1");
}

TEST_F(LevelRunTest, WithoutCoinsTheBotRepairsByAdAndTheRunPlaysOn) {
  LevelRun run(1, dir.path());
  InstallServiceControllers();
  // 9000 frames are 150 seconds, more than kTwoMinutes, which leaves time for losses and repairs
  // on the way to the win.
  RunReport r = run.Run({.level = 8, .bot = true, .endWhenOver = true}, 9000);
  EXPECT_GE(r.ads, 1);
  EXPECT_EQ(r.result, "won");
  EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace tf::test
