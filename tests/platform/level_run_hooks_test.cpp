// What a level run asks of the services: the repair ad, the score submission and the review
// request after a win.
#include <nlohmann/json.hpp>

#include "levelrun/level_test_support.h"
#include "runtime/core/time.h"
#include "runtime/services/local_game_services.h"
#include "runtime/services/local_store_review.h"
#include "runtime/services/sponsor_card.h"
#include "platform/install_services.h"
#include "platform/service_controllers_test.h"

namespace tf::test {
namespace {

// Plays the end of a level run and watches what reaches the services: a repair ad after a loss, or
// a score and a review request after a win. Build prepares the save store and the controllers
// before it builds the run scene, and the tests then call the scene's controller directly. Effects
// are read back from the controller's state, the time scale, the local leaderboard and the review
// file.
class LevelRunHooksTest : public ServiceControllersTest {
protected:
  // The store gets its coins and level first, so the controllers and the scene find them there.
  // The two frames in between matter too: a run built at once would meet services whose ads and
  // sign-in are not ready.
  RunScene Build(int level, int32_t coins = 0) {
    SerializationManagement::SetCoins(coins);
    SerializationManagement::SetCurrentLevel(level);
    SerializationManagement::SetLoadedLevel(level);
    InstallServiceControllers();
    Step(2);  // the ads load, the player signs in
    return BuildRunScene<GameManagement>(engine, [](GameManagement&) {});
  }
  bool ReviewRequested() { return !ReadLines(dir.path() / LocalStoreReview::kFileName).empty(); }
};

TEST_F(LevelRunHooksTest, TheRepairAdHaltsTheRunWhileItShowsAndRevivesItForFree) {
  AddServices({{"adShowSeconds", "1"}, {"adRewardSeconds", "0.5"}});
  RunScene s = Build(0);
  s.controller->Lose();
  Step(2);
  s.controller->Repairads();
  EXPECT_EQ(Time::timeScale(), 0);
  Step();
  EXPECT_NE(engine.FindFirst<SponsorCard>(), nullptr);
  // By now the reward time of 0.5 s has passed but the show time of 1 s has not, so the revival
  // waits for the card to close and not for the reward.
  StepSeconds(0.9f);
  EXPECT_TRUE(s.controller->lost);  // nothing while the card is up
  EXPECT_EQ(Time::timeScale(), 0);
  ASSERT_TRUE(StepUntil([&] { return !s.controller->lost; }, 60));
  EXPECT_EQ(s.controller->adRepairs, 1);
  EXPECT_NE(s.controller->User(), nullptr);
  Step(2);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(SerializationManagement::Coins(), 0);
  // The offer does not run out into the lose panel afterwards.
  StepSeconds(6);
  EXPECT_FALSE(s.controller->runOver);
}

TEST_F(LevelRunHooksTest, ARepairAdThatFailsToLoadLeavesTheOfferRunning) {
  AddServices({{"adFill", "false"}});
  RunScene s = Build(0);
  s.controller->Lose();
  Step(2);
  s.controller->Repairads();
  EXPECT_EQ(Time::timeScale(), 1);
  // Long enough for the repair offer to run out, which proves that the failed ad neither stopped
  // nor used up the offer.
  StepSeconds(5.5f);
  EXPECT_TRUE(s.controller->runOver);
  EXPECT_EQ(s.controller->adRepairs, 0);
}

TEST_F(LevelRunHooksTest, AWinSubmitsTheTotalScoreAndLevelFourAsksForAReview) {
  AddServices();
  RunScene s = Build(3);
  s.controller->score.SetValue(700);
  s.controller->EnableCongratulationsPanel();
  Step(3);
  auto& games = dynamic_cast<LocalGameServices&>(PlatformServices::Get().gameServices());
  EXPECT_EQ(games.Best("treadfire_total_score"), SerializationManagement::TotalScore());
  EXPECT_EQ(SerializationManagement::TotalScore(), 1000);  // 700 and the bonus of 3 x 100
  EXPECT_TRUE(ReviewRequested());
}

class ReviewLevelTest : public LevelRunHooksTest, public ::testing::WithParamInterface<std::pair<int, bool>> {};

TEST_P(ReviewLevelTest, OnlyWinsOfLevelsThreeElevenAndTwentyOneAskForAReview) {
  AddServices();
  RunScene s = Build(GetParam().first);
  s.controller->EnableCongratulationsPanel();
  Step(3);
  EXPECT_EQ(ReviewRequested(), GetParam().second);
}

// Levels count from 0, so 3 is the fourth level; its win is tested above. 2, 4 and 12 sit right
// beside levels that ask, and 0 and 39 are the first and last of forty.
INSTANTIATE_TEST_SUITE_P(Levels, ReviewLevelTest,
                         ::testing::Values(std::pair{0, false}, std::pair{2, false}, std::pair{4, false}, std::pair{11, true},
                                           std::pair{12, false}, std::pair{21, true}, std::pair{39, false}));

} // namespace
} // namespace tf::test
