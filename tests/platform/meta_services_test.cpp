// The leaderboard controller, the review prompt, the daily reminders and the start-up check.
#include <nlohmann/json.hpp>

#include "runtime/services/local_game_services.h"
#include "runtime/services/local_store_review.h"
#include "runtime/services/review_card.h"
#include "runtime/services/schedule_file_notifications.h"
#include "platform/halden_notifications.h"
#include "platform/in_app_review_manager.h"
#include "platform/leadermaneger.h"
#include "platform/service_controllers_test.h"
#include "platform/servicescheker.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

// Covers the services around the levels: daily reminders, the leaderboard controller, the review
// manager and the start-up check. The reminder calculation is tested as a plain function with
// given times. The other tests add a controller to an object, step the engine so that it starts
// and its requests are answered, and then read the result from files in the test folder, the log
// or the controller's own fields. Several controller calls are static, so they are made through
// the class and not through the object created.
TEST(DailyReminders, SevenDaysAtTheHourWithDelaysInWholeMinutes) {
  struct Case {
    const char* now;
    int firstDelay, lastDelay;
    const char* firstAt;
  };
  // Delays are the whole minutes from now to the slot. From 18:30:20 to 19:00 it is 29 min 40 s,
  // which gives 29; from 23:59:59 it is 19 h and 1 s, which gives 19 x 60 = 1140. The seventh
  // reminder comes six days after the first, hence 6 x 1440 more. The last row runs over the end
  // of the year.
  const Case cases[] = {
      {"2026-12-24 18:30:00", 30, 6 * 1440 + 30, "2026-12-24 19:00:00"},
      {"2026-12-24 18:30:20", 29, 6 * 1440 + 29, "2026-12-24 19:00:00"},  // truncated toward zero
      {"2026-12-24 19:00:00", 1440, 7 * 1440, "2026-12-25 19:00:00"},      // today's slot has begun
      {"2026-12-24 23:59:59", 1140, 6 * 1440 + 1140, "2026-12-25 19:00:00"},
      {"2026-12-31 00:00:00", 1140, 6 * 1440 + 1140, "2026-12-31 19:00:00"},
  };
  for (const Case& c : cases) {
    // The parsed time is dereferenced unchecked, so the strings in the table must be valid
    // date-times.
    auto r = DailyReminders(*ParseLocalDateTime(c.now), 19, 7, "T", "M");
    ASSERT_EQ(r.size(), 7u);
    EXPECT_EQ(r.front().delayMinutes, c.firstDelay) << c.now;
    EXPECT_EQ(r.back().delayMinutes, c.lastDelay) << c.now;
    EXPECT_EQ(r.front().fireAt.ToString(), c.firstAt) << c.now;
    for (int k = 0; k < 7; ++k) {
      EXPECT_EQ(r[k].id, k + 1);
      EXPECT_EQ(r[k].fireAt.hour, 19);
      EXPECT_EQ(r[k].fireAt.minute, 0);
      EXPECT_EQ(r[k].sound, "default_sound");
      EXPECT_FALSE(r[k].vibrate);
    }
  }
}

using MetaServicesTest = ServiceControllersTest;

TEST_F(MetaServicesTest, EveryStartReplacesTheScheduleWithOneWeek) {
  AddServices({{"clock", "2026-12-24 18:30:20"}, {"reminderTitle", "Roll out"}});
  engine.CreateObject("Reminders")->AddComponent<HaldenNotifications>();
  // A second start on the same store of reminders: if it added to the schedule, the file would
  // hold 14 entries instead of 7.
  engine.CreateObject("Reminders Again")->AddComponent<HaldenNotifications>();
  Step();
  nlohmann::json json = nlohmann::json::parse(ReadText(dir.path() / ScheduleFileNotifications::kFileName));
  auto& list = json["notifications"];
  ASSERT_EQ(list.size(), 7u);
  for (int k = 0; k < 7; ++k) {
    EXPECT_EQ(list[k]["id"], k + 1);
    EXPECT_EQ(list[k]["title"], "Roll out");
    EXPECT_EQ(list[k]["fireAt"], (LocalDateTime{2026, 12, 24, 19, 0, 0}).PlusDays(k).ToString());
  }
  // The fixed clock stands at 18:30:20, so the 29 min 40 s to the first slot are cut to 29.
  EXPECT_EQ(list[0]["delayMinutes"], 29);
}

TEST_F(MetaServicesTest, AScoreReportedWhileSignedOutIsDroppedWithoutASignIn) {
  AddServices({{"leaderboardSignIn", "false"}});
  engine.CreateObject("Leaderboard")->AddComponent<leadermaneger>();
  Step(3);
  EXPECT_FALSE(PlatformServices::Get().gameServices().IsSignedIn());
  leadermaneger::leaderboardscoreer(999);
  Step(2);
  // The score file is not even created, so the score was not kept for a later sign-in.
  EXPECT_FALSE(std::filesystem::exists(dir.path() / LocalGameServices::kFileName));
  bool failedOnce = false;
  for (const auto& line : infos) failedOnce = failedOnce || line == "Authentication failed";
  EXPECT_TRUE(failedOnce);
}

TEST_F(MetaServicesTest, TheTotalScoreReachesTheLocalLeaderboard) {
  AddServices();
  engine.CreateObject("Leaderboard")->AddComponent<leadermaneger>();
  // The duplicate has to remove itself: after the steps a single controller is left.
  engine.CreateObject("Leaderboard Again")->AddComponent<leadermaneger>();
  Step(3);
  EXPECT_EQ(engine.FindAll<leadermaneger>().size(), 1u);
  leadermaneger::leaderboardscoreer(12345);
  Step(2);
  auto& games = dynamic_cast<LocalGameServices&>(PlatformServices::Get().gameServices());
  EXPECT_EQ(games.Best("treadfire_total_score"), 12345);
  leadermaneger::showleaderboard();
  Step();
  EXPECT_NE(FindButton("Close Leaderboard"), nullptr);
}

TEST_F(MetaServicesTest, FirstTimeIsTrueOnlyOnARunThatStartedWithoutTheKey) {
  AddServices();
  auto* review = engine.CreateObject("Review")->AddComponent<InAppReviewManager>();
  EXPECT_TRUE(InAppReviewManager::FirstTime());
  EXPECT_FALSE(InAppReviewManager::CanReview());
  // Reopening reads the store from disk, so what the first start wrote must be saved before that.
  // Destroying the first manager and stepping once clears it away before the second one starts.
  SaveSystem::SaveToDisk();
  Destroy(&review->gameObject());
  Step();
  ReopenStore();
  engine.CreateObject("Review")->AddComponent<InAppReviewManager>();
  EXPECT_FALSE(InAppReviewManager::FirstTime());
  EXPECT_TRUE(InAppReviewManager::CanReview());  // Run Count 0
  InAppReviewManager::SetRunCount(3);
  EXPECT_FALSE(InAppReviewManager::CanReview());
}

TEST_F(MetaServicesTest, ShowReviewWithoutAFlowShowsNothing) {
  AddServices();
  auto* review = engine.CreateObject("Review")->AddComponent<InAppReviewManager>();
  // No review was requested, so there is no flow to show and the call reports false.
  EXPECT_FALSE(review->ShowReview());
  Step();
  EXPECT_EQ(engine.FindFirst<ReviewCard>(), nullptr);
}

TEST_F(MetaServicesTest, ARequestedReviewShowsTheCardOnceAndRecordsTheAnswer) {
  AddServices();
  auto* review = engine.CreateObject("Review")->AddComponent<InAppReviewManager>();
  // The request is answered within the next two frames, and the card then opens without a separate
  // ShowReview call: requested drops and requestedShow rises in its place.
  review->RequestReview();
  EXPECT_TRUE(review->requested);
  Step(2);
  EXPECT_FALSE(review->requested);
  EXPECT_TRUE(review->requestedShow);
  EXPECT_FALSE(review->ShowReview());  // showing already
  Tap("Not Now");
  Step(2);
  EXPECT_FALSE(review->requestedShow);
  EXPECT_EQ(review->reviewInfo, nullptr);
  std::vector<std::string> lines = ReadLines(dir.path() / LocalStoreReview::kFileName);
  // The answer is the last line of the file; declining is recorded as 0 stars.
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["stars"], 0);
}

TEST_F(MetaServicesTest, AFailedStartUpCheckIsLoggedWithItsStatusAndTheGameRunsOn) {
  AddServices();
  // A folder that does not exist makes the check fail. The component then has a status but no app.
  Paths::SetAssetsDir(dir.path() / "no-assets");
  auto* check = engine.CreateObject("Check")->AddComponent<servicescheker>();
  Step(2);
  ASSERT_TRUE(check->status);
  EXPECT_FALSE(check->app);
  ASSERT_FALSE(errors.empty());
  EXPECT_NE(errors.back().find("Could not resolve all app-services dependencies: missing: assets folder"), std::string::npos);
  // The folder is put right before the second component is created, so its check succeeds although
  // the first one failed.
  Paths::SetAssetsDir(ShippedAssets());
  auto* good = engine.CreateObject("Check")->AddComponent<servicescheker>();
  Step(2);
  EXPECT_EQ(good->status, "available");
  EXPECT_EQ(good->app, "Treadfire");
}

} // namespace
} // namespace tf::test
