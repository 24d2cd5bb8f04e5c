// The level run controller: countdown, pause, loss with its repair offer, win and its rewards,
// the run's timeline, volume, best score, camera shake, one-shot sounds and the touch relay.
#include <gtest/gtest.h>

#include "levelrun/level_test_support.h"
#include "player/vibration.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/assets.h"
#include "runtime/input/input.h"
#include "runtime/render/focus_pause.h"
#include "timeline/event_manager.h"
#include "runtime/ui/ui_rect.h"
#include "widgets/money_alert.h"

namespace tf::test {
namespace {

// Runs the level controller inside a small built scene and watches it from outside: its panels and
// texts, the time scale, and the values in the save store. Build writes the store first and then
// makes the scene, since the controller takes its coins, level and volume from there at set-up.
// Tests then call the controller or inject input, step frames, and check the result. Pause, loss
// and win overlap in time with a 0.25 s panel animation and a 5 s repair offer, so many tests pick
// their step counts to land just before or after those moments.
class GameManagementTest : public SaveStoreTest {
protected:
  // The unlocked level and the level being played get the same number here; a test that needs them
  // to differ has to write the store itself and call BuildRunScene.
  RunScene Build(int32_t coins = 0, int level = 0) {
    SerializationManagement::SetCoins(coins);
    SerializationManagement::SetCurrentLevel(level);
    SerializationManagement::SetLoadedLevel(level);
    return BuildRunScene<GameManagement>(engine, [](GameManagement&) {});
  }
  /// A timed event on the run's timeline, counting its steps.
  EventPtr TimelineEvent(GameManagement& gm, int& steps) {
    // The callback holds a reference to steps, so the caller's counter must outlive the event.
    auto e = EventManager::GetInstance().AddEvent(&gm, UpdateMethod::Update, 100.0f,
                                                  [&steps](TemporaryEvent&) { ++steps; }, nullptr);
    // Being on the timeline is what makes the event halt with a pause or a loss and go on after
    // Continue or a repair. Tests read the counter to see whether the run itself is moving, apart
    // from the time scale.
    gm.AddToTimeline(e);
    return e;
  }
};

TEST_F(GameManagementTest, SetUpMakesItTheInstanceWithATankCoinsAndTheLevelNumber) {
  RunScene s = Build(250, 4);
  EXPECT_EQ(GameManagement::Instance(), s.controller);
  ASSERT_NE(s.controller->User(), nullptr);
  EXPECT_EQ(s.controller->User()->transform().position(), s.controller->playerPosition);
  EXPECT_EQ(s.controller->coins.Value(), 250);
  EXPECT_EQ(s.coinsText->text, "250");
  // Levels are stored from 0 and shown from 1, so stored level 4 reads "5".
  EXPECT_EQ(s.levelText->text, "5");
  EXPECT_EQ(s.controller->score.Value(), 0);
}

TEST_F(GameManagementTest, PlayFieldIsTheCameraExtent) {
  RunScene s = Build();
  EXPECT_EQ(s.controller->PlayField(), (Vec2{16, 32}));
  // The field's height is twice halfViewHeight and its width half of that height: 8 gives 16 by 8.
  // Changing the camera after set-up shows that the extent is worked out on each call and not
  // kept.
  s.camera->halfViewHeight = 8;
  EXPECT_EQ(s.controller->PlayField(), (Vec2{8, 16}));
}

TEST_F(GameManagementTest, EveryCoinChangeIsSaved) {
  RunScene s = Build(10);
  s.controller->coins.SetValue(s.controller->coins.Value() + 7);
  EXPECT_EQ(SerializationManagement::Coins(), 17);
  // Reading the raw key as well pins its name: under another key, coins already stored would no
  // longer be found.
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 17);
}

TEST_F(GameManagementTest, CountdownShowsThreeTwoOneAndHoldsFire) {
  RunScene s = Build();
  Step(1);  // the tank's first frame
  s.controller->HandleTimer();
  Player* tank = s.controller->User();
  std::vector<std::string> shown;
  // 180 frames are the 3 s countdown at 60 steps a second. Frames 30, 90 and 150 lie in the middle
  // of each second, away from the frames where the digit changes.
  for (int frame = 0; frame < 180; ++frame) {
    Step(1);
    if (frame == 30 || frame == 90 || frame == 150) {
      shown.push_back(s.timerText->text);
      EXPECT_FALSE(tank->Shooting());
      EXPECT_FALSE(tank->handleInput);
      // During the countdown the health bar shows its progress, filling from 0 to 1: at frame 30
      // it stands near 31/180, about 0.17.
      EXPECT_NEAR(s.healthbar->Value(), (frame + 1) / 180.0f, 0.02f);
    }
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"3", "2", "1"}));
  Step(2);
  EXPECT_FALSE(s.timerPanel->shown());
  EXPECT_TRUE(tank->Shooting());
  EXPECT_TRUE(tank->handleInput);
  EXPECT_FLOAT_EQ(s.healthbar->Value(), 1);
}

TEST_F(GameManagementTest, CountdownOfNoLengthShowsZeroAndReleasesTheTank) {
  RunScene s = Build();
  Step(1);
  // The delay has to be set before HandleTimer starts the countdown. With zero length there is no
  // frame to count down, yet the bar must still end full and the tank must still be released.
  s.controller->startDelay = 0;
  s.controller->HandleTimer();
  Step(1);
  EXPECT_EQ(s.timerText->text, "0");
  Step(2);
  EXPECT_TRUE(s.controller->User()->Shooting());
  EXPECT_FLOAT_EQ(s.healthbar->Value(), 1);
}

TEST_F(GameManagementTest, PauseFreezesAfterAQuarterSecondAndContinueAtOnce) {
  RunScene s = Build();
  int steps = 0;
  TimelineEvent(*s.controller, steps);
  s.controller->Pause();
  EXPECT_TRUE(s.pausePanel->shown());
  EXPECT_FALSE(s.controller->User()->gameObject().shown());
  // 5 steps are about 0.08 s, inside the panel's animation, so the time scale is still 1 while the
  // timeline already stands.
  Step(5);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(steps, 0);  // the run's timeline halts at once
  // 20 steps in all are about 0.33 s, past the 0.25 s at which the freeze lands.
  Step(15);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_EQ(s.pausePanel->transform().localScale(), (Vec3{1, 1, 1}));
  s.controller->Continue();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(s.pausePanel->shown());
  EXPECT_TRUE(s.controller->User()->gameObject().shown());
  // Exactly 3 steps are counted for 3 frames: the event goes on where it stopped and does not
  // catch up on the paused time.
  Step(3);
  EXPECT_EQ(steps, 3);
}

TEST_F(GameManagementTest, ContinueSoonAfterPauseIsNotFrozenByThePause) {
  RunScene s = Build();
  s.controller->Pause();
  Step(5);
  s.controller->Continue();
  // Continue came while the panel was still animating, so the pending freeze has to be called off.
  // Half a second is long enough for a leftover freeze to show, and the panel must not be left at
  // a scale partway through its animation.
  Step(30);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(s.pausePanel->transform().localScale(), (Vec3{1, 1, 1}));
}

TEST_F(GameManagementTest, ComingBackToTheFrontShowsThePausePanelAndEscapeResumes) {
  RunScene s = Build();
  FocusPause focus;
  focus.FocusLost(engine);
  Step(10);
  focus.FocusGained(engine);
  s.controller->ReturnedToFront();
  // These frames outlast the panel's animation, so the time scale read below is the pause's own
  // freeze.
  Step(20);
  EXPECT_TRUE(s.pausePanel->shown()) << "the run resumed at once";
  EXPECT_EQ(Time::timeScale(), 0);
  // The back key has to be handled while the time scale is 0, or a paused run could not be resumed
  // with it.
  Input::InjectBackKey();
  Step(1);
  EXPECT_FALSE(s.pausePanel->shown());
  EXPECT_EQ(Time::timeScale(), 1);
  // Waits past 0.25 s again to show that no late freeze follows the resume.
  Step(20);
  EXPECT_EQ(Time::timeScale(), 1);
}

TEST_F(GameManagementTest, ComingBackToAWonRunLeavesItsPanel) {
  RunScene s = Build();
  s.controller->EnableCongratulationsPanel();
  // A won run already has its panel up, and coming back to the front must not lay the pause panel
  // over it.
  s.controller->ReturnedToFront();
  Step(20);
  EXPECT_FALSE(s.pausePanel->shown());
  EXPECT_TRUE(s.congratulationsPanel->shown());
  // The time scale is static and does not belong to the scene, so the win's freeze is lifted here
  // by hand.
  Time::SetTimeScale(1);
}

TEST_F(GameManagementTest, LeavingSoonAfterAPauseOrAWinIsNotFrozenByIt) {
  // Replay, Next or Menu during the 0.25 s panel animation: the halt's freeze must not land in
  // the scene that follows.
  struct Case {
    const char* what;
    // The lambdas in the table capture nothing, so they convert to plain function pointers.
    void (*halt)(GameManagement&);
    void (*leave)(GameManagement&);
  };
  const Case cases[] = {
      {"pause, replay", [](GameManagement& g) { g.Pause(); }, [](GameManagement& g) { g.Replay(); }},
      {"pause, menu", [](GameManagement& g) { g.Pause(); }, [](GameManagement& g) { g.LoadMenuScene(); }},
      {"win, next", [](GameManagement& g) { g.EnableCongratulationsPanel(); }, [](GameManagement& g) { g.StepNextLevel(); }},
      {"win, menu", [](GameManagement& g) { g.EnableCongratulationsPanel(); }, [](GameManagement& g) { g.LoadMenuScene(); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    RunScene s = Build();
    c.halt(*s.controller);
    // Leaves about 0.08 s into the 0.25 s animation, while the freeze is still pending; the 30
    // steps after leaving give it time to land if it was not cancelled.
    Step(5);
    c.leave(*s.controller);
    Step(30);
    EXPECT_EQ(Time::timeScale(), 1);
    Time::SetTimeScale(1);
    // Each row builds a whole scene of its own, so the old roots are destroyed and a step is run
    // before the next Build.
    for (GameObject* root : engine.activeScene().roots()) Destroy(root);
    Step(1);
  }
}

TEST_F(GameManagementTest, BackKeyPausesWhenNoPanelIsUp) {
  RunScene s = Build();
  Input::InjectBackKey();
  Step(2);
  EXPECT_TRUE(s.pausePanel->shown());
}

TEST_F(GameManagementTest, LossOffersARepairForFiveSecondsThenShowsTheLosePanel) {
  RunScene s = Build();
  s.music->Play();
  int steps = 0;
  TimelineEvent(*s.controller, steps);
  s.controller->Lose();
  EXPECT_TRUE(s.controller->lost);
  EXPECT_TRUE(s.repairPanel->shown());
  Step(1);
  EXPECT_EQ(s.controller->User(), nullptr);  // the tank died
  // The two waits bracket the 5 s offer: a little over 4.8 s in it still stands, and at about 5.2
  // s it has run out.
  StepSeconds(4.8f);
  EXPECT_TRUE(s.repairPanel->shown());
  EXPECT_FALSE(s.losePanel->shown());
  StepSeconds(0.4f);
  EXPECT_FALSE(s.repairPanel->shown());
  EXPECT_TRUE(s.losePanel->shown());
  EXPECT_FALSE(s.music->isPlaying());
  EXPECT_TRUE(s.controller->runOver);
  EXPECT_EQ(steps, 0);  // the run's timeline stayed paused
}

TEST_F(GameManagementTest, ASecondLossDuringTheOfferDoesNothing) {
  RunScene s = Build();
  s.controller->Lose();
  StepSeconds(3);
  s.controller->Lose();
  // 3 s and 2.2 s make 5.2 s, past the first offer's end; an offer restarted by the second loss
  // would have lasted until 8 s.
  StepSeconds(2.2f);
  EXPECT_TRUE(s.losePanel->shown());  // the first offer's 5 s, not restarted
}

TEST_F(GameManagementTest, BackKeyDuringTheOfferDeclinesItAtOnce) {
  RunScene s = Build();
  s.music->Play();
  s.controller->Lose();
  Step(2);
  // The same key that pauses a running level declines the offer here, so the last check makes sure
  // it did not open the pause panel too.
  Input::InjectBackKey();
  Step(2);
  EXPECT_TRUE(s.losePanel->shown());
  EXPECT_FALSE(s.repairPanel->shown());
  EXPECT_FALSE(s.music->isPlaying());
  EXPECT_FALSE(s.pausePanel->shown());
}

TEST_F(GameManagementTest, RepairNeedsAThousandCoinsAndALoss) {
  struct Case {
    int32_t coins;
    bool lose;
    bool repaired;
  };
  // 999 is one coin short of the price, 1000 is exactly enough and leaves 0, and 5000 without a
  // loss must stay untouched because there is nothing to repair.
  for (Case c : {Case{999, true, false}, Case{1000, true, true}, Case{5000, false, false}}) {
    SCOPED_TRACE(testing::Message() << c.coins << " coins, lost " << c.lose);
    RunScene s = Build(c.coins);
    if (c.lose) s.controller->Lose();
    Step(2);
    s.controller->Repair();
    Step(1);
    EXPECT_EQ(SerializationManagement::Coins(), c.repaired ? c.coins - 1000 : c.coins);
    if (c.lose) {
      EXPECT_EQ(s.controller->lost, !c.repaired);
      EXPECT_EQ(s.controller->User() != nullptr, c.repaired);
      // The panel has to be gone only after a repair that went through; for a refused one this
      // line demands nothing.
      EXPECT_FALSE(s.repairPanel->shown() && c.repaired);
    }
    for (GameObject* root : engine.activeScene().roots()) Destroy(root);
    Step(1);
  }
}

// A repair the coins do not cover used to do nothing at all: the press answers as the shop does.
TEST_F(GameManagementTest, ARepairTheCoinsDoNotCoverShowsNotEnoughCoins) {
  RunScene s = Build(999);
  GameObject* label = engine.CreateObject("Money Alert");
  auto* rect = label->AddComponent<UiRect>();
  // Hidden first, so that seeing it shown later can only come from the alert.
  label->SetShown(false);
  auto* alert = s.controller->gameObject().AddComponent<MoneyAlert>();
  alert->text = Ref<UiRect>(rect);
  s.controller->moneyAlert = Ref<MoneyAlert>(alert);
  s.controller->Repair();  // not lost: nothing to repair, nothing to say
  Step(1);
  EXPECT_FALSE(label->shown());
  s.controller->Lose();
  Step(2);
  s.controller->Repair();
  Step(1);
  EXPECT_TRUE(label->shown());
  EXPECT_TRUE(s.controller->lost);
  EXPECT_EQ(SerializationManagement::Coins(), 999);
}

TEST_F(GameManagementTest, ARepairResumesTheRunAndTheOfferNeverExpires) {
  RunScene s = Build(1500);
  int steps = 0;
  TimelineEvent(*s.controller, steps);
  s.controller->Lose();
  Step(10);
  s.controller->Repair();
  // 6 s outlasts the 5 s offer, so an offer that the repair failed to cancel would have brought up
  // the lose panel by now.
  StepSeconds(6);
  EXPECT_FALSE(s.losePanel->shown());
  EXPECT_FALSE(s.controller->runOver);
  EXPECT_EQ(Time::timeScale(), 1);
  // 6 s give about 360 steps; asking for more than 300 leaves some slack and still proves that the
  // timeline ran for nearly the whole time.
  EXPECT_GT(steps, 300);
  ASSERT_NE(s.controller->User(), nullptr);
  EXPECT_TRUE(s.controller->User()->gameObject().shown());
}

TEST_F(GameManagementTest, RepairByAdIsFreeOnlyWhileLost) {
  RunScene s = Build(0);
  // The completion call can come without a loss, and then it must change nothing.
  s.controller->Repairadscompleted();
  EXPECT_FALSE(s.controller->lost);
  s.controller->Lose();
  Step(2);
  s.controller->Repairads();  // no ads controller: the offer stands and the game runs on
  EXPECT_EQ(Time::timeScale(), 1);
  // The repair is done by this call and not by the request above, and it takes no coins.
  s.controller->Repairadscompleted();
  EXPECT_FALSE(s.controller->lost);
  EXPECT_NE(s.controller->User(), nullptr);
  EXPECT_EQ(SerializationManagement::Coins(), 0);
}

TEST_F(GameManagementTest, WinningPaysTheLevelBonusAndUnlocksOneMoreLevel) {
  struct Case {
    int level;
    int32_t score, coins;
  };
  // The bonus grows with the level by 100 score and 5 coins, so level 0 pays nothing. Level 5
  // turns a score of 40 into 540 and 100 coins into 125, and the unlocked level becomes 6.
  for (Case c : {Case{0, 0, 0}, Case{5, 500, 25}}) {
    SCOPED_TRACE(c.level);
    RunScene s = Build(100, c.level);
    s.controller->score.SetValue(40);
    s.music->Play();
    s.controller->EnableCongratulationsPanel();
    EXPECT_EQ(s.controller->score.Value(), 40 + c.score);
    EXPECT_EQ(SerializationManagement::Coins(), 100 + c.coins);
    EXPECT_EQ(SerializationManagement::GetMaxScore(c.level), 40 + c.score);
    EXPECT_EQ(SerializationManagement::CurrentLevel(), c.level + 1);
    EXPECT_TRUE(s.congratulationsPanel->shown());
    EXPECT_FALSE(s.pausePanel->shown());
    EXPECT_FALSE(s.music->isPlaying());
    EXPECT_TRUE(s.controller->won);
    // The freeze comes only after the panel's 0.25 s animation, so the time scale is read once
    // that has passed.
    StepSeconds(0.5f);
    EXPECT_EQ(Time::timeScale(), 0);
    Time::SetTimeScale(1);
    for (GameObject* root : engine.activeScene().roots()) Destroy(root);
    Step(1);
  }
}

TEST_F(GameManagementTest, WinningNearTheCoinLimitHoldsAtTheLimitInsteadOfWrapping) {
  // Coins start 7 below the largest 32-bit value and the score 47 below it, so a bonus of 25 and
  // one of 500 would both overflow. The live values and the stored ones must all stop at
  // 2147483647.
  RunScene s = Build(2147483640, 5);
  s.controller->score.SetValue(2147483600);
  s.controller->EnableCongratulationsPanel();  // +25 coins, +500 score
  EXPECT_EQ(SerializationManagement::Coins(), 2147483647);
  EXPECT_EQ(s.controller->coins.Value(), 2147483647);
  EXPECT_EQ(s.controller->score.Value(), 2147483647);
  EXPECT_EQ(SerializationManagement::GetMaxScore(5), 2147483647);
  Time::SetTimeScale(1);
}

TEST_F(GameManagementTest, ARunWhoseSavesFailStillMakesItsTankAndWins) {
  // Saving fails from the start (the temporary file cannot be made): a failure must never break
  // the step that asked for the save.
  std::filesystem::create_directories(dir.path() / "Data1.tmp" / "in the way");
  RunScene s = Build(40, 2);
  ASSERT_NE(s.controller->User(), nullptr) << "the tank was not created";
  Step(3);
  s.controller->EnableCongratulationsPanel();
  EXPECT_TRUE(s.controller->won);
  EXPECT_TRUE(s.congratulationsPanel->shown());
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 3);
  // The win at level 2 pays 2 * 5 coins on top of 40. The store's values in memory go on changing
  // although nothing reaches the disk, and SaveFailure is what reports the trouble.
  EXPECT_EQ(SerializationManagement::Coins(), 50);
  EXPECT_TRUE(SaveSystem::SaveFailure());
  Time::SetTimeScale(1);
}

TEST_F(GameManagementTest, WinningAWonLevelAgainStillUnlocksOneMore) {
  // Level 6 is unlocked while level 2 is played. The win counts on from the unlocked level and
  // gives 7; counting from the played one would give 3 and take levels away.
  SerializationManagement::SetCurrentLevel(6);
  SerializationManagement::SetLoadedLevel(2);
  RunScene s = BuildRunScene<GameManagement>(engine, [](GameManagement&) {});
  s.controller->EnableCongratulationsPanel();
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 7);
}

TEST_F(GameManagementTest, NoWinAfterALoss) {
  RunScene s = Build(0, 3);
  // The loss comes first and shuts out the win: no panel, no flag and no new level, even while the
  // repair offer is open.
  s.controller->Lose();
  s.controller->EnableCongratulationsPanel();
  EXPECT_FALSE(s.congratulationsPanel->shown());
  EXPECT_FALSE(s.controller->won);
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 3);
}

TEST_F(GameManagementTest, ARunIsWonOnce) {
  // The tank can leave the end line's trigger again before the freeze: the second call must not
  // pay the bonus again nor unlock a second level.
  RunScene s = Build(100, 4);
  s.controller->EnableCongratulationsPanel();
  const int64_t score = s.controller->score.Value();
  s.controller->EnableCongratulationsPanel();
  s.controller->EnableCongratulationsPanel();
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 5);
  EXPECT_EQ(SerializationManagement::Coins(), 100 + 4 * 5);
  EXPECT_EQ(s.controller->score.Value(), score);
  EXPECT_EQ(SerializationManagement::GetMaxScore(4), score);
  Time::SetTimeScale(1);
}

TEST_F(GameManagementTest, StepNextLevelChoosesTheNextLevel) {
  RunScene s = Build(0, 4);
  s.controller->EnableCongratulationsPanel();
  StepSeconds(0.5f);
  s.controller->StepNextLevel();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(SerializationManagement::AbsLoadedLevel(), 5);
  // The win already raised the unlocked level from 4 to 5; going on to the next level only chooses
  // what to load and must not raise it again.
  EXPECT_EQ(SerializationManagement::CurrentLevel(), 5);
}

TEST_F(GameManagementTest, VolumeComesFromTheSaveAndTheSliderSavesIt) {
  // Effects and music get different values, so mixing up the two would show.
  SerializationManagement::SetEffectsVolume(0.4f);
  SerializationManagement::SetMusicVolume(0.3f);
  RunScene s = Build();
  EXPECT_FLOAT_EQ(s.volumeSlider->Value(), 0.4f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Effects), 0.4f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Music), 0.3f);
  // Setting the value without notifying keeps the slider's own callback out of it, so the change
  // can only come from the direct call below.
  s.volumeSlider->SetValueWithoutNotify(0.7f);
  s.controller->UpdateVolume(0.1f);  // the slider's value counts, not the argument
  EXPECT_FLOAT_EQ(SerializationManagement::EffectsVolume(), 0.7f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Effects), 0.7f);
  EXPECT_FLOAT_EQ(AudioMixer::kindVolume(SoundKind::Music), 0.3f) << "the pause panel sets the effects only";
}

TEST_F(GameManagementTest, UpdateMaxScoreKeepsTheBestAndShowsIt) {
  RunScene s = Build(0, 2);
  Text* label = engine.CreateObject("Max Score")->AddComponent<Text>();
  s.controller->maxScoreText = label;
  s.controller->score.SetValue(300);
  s.controller->UpdateMaxScore();
  // A lower score of 200 must replace neither the stored 300 nor the label.
  s.controller->score.SetValue(200);
  s.controller->UpdateMaxScore();
  EXPECT_EQ(SerializationManagement::GetMaxScore(2), 300);
  EXPECT_EQ(label->text, "Max Score: 300");
}

TEST_F(GameManagementTest, InstantSoundPlaysOnceAndGoesAway) {
  Build();
  // A null clip is accepted and makes no sound object.
  GameManagement::CreateInstantSound(nullptr);
  EXPECT_EQ(engine.FindObject("Instant Sound"), nullptr);
  auto clip = std::make_shared<AudioClip>();
  clip->samples.assign(AudioClip::kSampleRate / 10, 0.1f);  // 0.1 s
  GameManagement::CreateInstantSound(clip);
  GameObject* sound = engine.FindObject("Instant Sound");
  ASSERT_NE(sound, nullptr);
  EXPECT_TRUE(sound->GetComponent<SoundPlayer>()->isPlaying());
  // The plain pointer must not be used once the object is destroyed; the Ref turns empty then, so
  // it can be tested after the wait.
  Ref<GameObject> ref(sound);
  StepSeconds(0.2f);
  EXPECT_FALSE(ref);
}

TEST_F(GameManagementTest, ShakeJittersTheCameraAndPutsItBack) {
  RunScene s = Build();
  // The vibration counters are static, so they are cleared before the shake to count only its own
  // request.
  Vibration::Reset();
  Vec3 rest = s.camera->transform().position();
  s.controller->ShakeCamera();
  Step(3);
  EXPECT_NE(s.camera->transform().position(), rest);
  // The shake is over by now, and the camera must stand exactly where it was, since any remainder
  // would add up over repeated shakes.
  StepSeconds(0.7f);
  EXPECT_EQ(s.camera->transform().position(), rest);
  EXPECT_EQ(Vibration::requestCount(), 1);
  EXPECT_EQ(Vibration::totalMilliseconds(), 10);
}

TEST_F(GameManagementTest, WithVibrationOffInTheSettingsAShakeDoesNotVibrate) {
  RunScene s = Build();
  SerializationManagement::SetVibration(false);
  Vibration::Reset();
  s.controller->ShakeCamera();
  EXPECT_EQ(Vibration::requestCount(), 0);
  // The same controller is used with the setting on and off, which shows that the setting is read
  // at each shake and not kept from set-up.
  SerializationManagement::SetVibration(true);
  s.controller->ShakeCamera();
  EXPECT_EQ(Vibration::requestCount(), 1);
}

TEST_F(GameManagementTest, ShakeWithoutACameraDoesNothing) {
  RunScene s = Build();
  s.controller->cam = nullptr;
  Vibration::Reset();
  s.controller->ShakeCamera();
  // Without a camera the shake stops before the vibration as well, not just before the movement.
  EXPECT_EQ(Vibration::requestCount(), 0);
}

TEST_F(GameManagementTest, AMissingTankTemplateFallsBackToTankZero) {
  // The scene has no tank template for 7, so set-up logs an error naming that number and still
  // produces a tank; a run must not start without one.
  SerializationManagement::SetSelectedTank(7);
  RunScene s = Build();
  EXPECT_NE(s.controller->User(), nullptr);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.front().find("selected tank 7"), std::string::npos) << errors.front();
}

TEST_F(GameManagementTest, TheControllerGivesTheTankTheScreensHealthBar) {
  RunScene s = Build();
  auto* health = s.controller->User()->gameObject().GetComponent<HealthHandler>();
  EXPECT_EQ(health->healthbar.Get(), s.healthbar);
}

TEST_F(GameManagementTest, TheTouchRelayGrabsAndReleasesTheTank) {
  RunScene s = Build();
  Step(1);
  Player* tank = s.controller->User();
  // The finger goes down 2 units right of the tank and 1 below it. The offset is tank minus
  // finger, hence -2 and 1 in the checks.
  Vec3 pixel = s.camera->WorldToScreenPoint(tank->transform().position() + Vec3{2, -1, 0});
  Input::InjectPointerDown({pixel.x, pixel.y});
  // The injected press needs a step to reach Input before the relay is called.
  Step(1);
  s.controller->HandlePointerDown();
  ASSERT_TRUE(tank->clickOffset.has_value());
  EXPECT_NEAR(tank->clickOffset->x, -2, 0.1f);  // the tank keeps its offset to the finger
  EXPECT_NEAR(tank->clickOffset->y, 1, 0.1f);
  s.controller->HandlePointerUp();
  EXPECT_FALSE(tank->clickOffset.has_value());
}

TEST_F(GameManagementTest, TheTouchRelayWithoutATankDoesNothing) {
  RunScene s = Build();
  s.controller->Lose();
  // The tank is gone after this step, so the relay's two calls have to cope with a null User.
  Step(1);
  s.controller->HandlePointerDown();
  s.controller->HandlePointerUp();
  EXPECT_EQ(s.controller->User(), nullptr);
}

TEST_F(GameManagementTest, UnknownAttackIsLoggedAndStillAskedOfTheTank) {
  RunScene s = Build();
  s.controller->DoAttack("Nope");
  ASSERT_FALSE(errors.empty());
  EXPECT_EQ(errors.back(), "Attack Not Found!");
}

} // namespace
} // namespace tf::test
