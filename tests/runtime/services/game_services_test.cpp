// The local leaderboard, the review card, the reminder schedule and the start-up check.
#include <sys/stat.h>

#include <functional>

#include <nlohmann/json.hpp>

#include "runtime/render/font.h"
#include "runtime/services/leaderboard_screen.h"
#include "runtime/services/local_app_services.h"
#include "runtime/services/local_game_services.h"
#include "runtime/services/local_store_review.h"
#include "runtime/services/review_card.h"
#include "runtime/services/schedule_file_notifications.h"
#include "runtime/services/services_test.h"

namespace tf::test {
namespace {

// Runs the local platform services in a headless engine and checks both the answers they give and
// the files they leave behind. Tests in the fixture add the services over a scratch data folder,
// make a call with a callback, and step frames so that the answer can arrive before it is read.
// The scores and the review log are then read back from disk as JSON, with the "clock" setting
// pinned where a time stamp is compared. The schedule file and the dependency check are tested
// directly, with no engine at all.
class GameServicesTest : public ServicesTest {
protected:
  // Turns the callback into a plain result by stepping two frames. An answer that has not come by
  // then counts as a failed sign-in, so callers that need scores assert on the result first.
  bool SignIn(GameServices& games) {
    std::optional<bool> result;
    games.SignIn([&](bool ok) { result = ok; });
    Step(2);
    return result.value_or(false);
  }
};

TEST_F(GameServicesTest, ReportedScoresKeepTheBestAndTheLatestReports) {
  // The fixed clock makes the "at" stamp of each report predictable.
  PlatformServices& s = AddServices({{"clock", "2026-12-24 18:30:20"}});
  ASSERT_TRUE(SignIn(s.gameServices()));
  std::vector<bool> answers;
  // The best score is in the middle, so keeping the first (1200) or the last (2100) instead of the
  // maximum would fail the check for 3400.
  for (int64_t score : {1200, 3400, 2100}) s.gameServices().ReportScore(score, "total", [&](bool ok) { answers.push_back(ok); });
  Step(2);
  EXPECT_EQ(answers, (std::vector<bool>{true, true, true}));
  auto* local = dynamic_cast<LocalGameServices*>(&s.gameServices());
  ASSERT_NE(local, nullptr);
  EXPECT_EQ(local->Best("total"), 3400);
  // A board with no reports has no best at all, which is different from a best of 0.
  EXPECT_EQ(local->Best("weekly"), std::nullopt);
  nlohmann::json json = nlohmann::json::parse(ReadText(dir.path() / LocalGameServices::kFileName));
  // The best is held apart from the reports: the lower scores, 1200 and 2100, are still listed.
  EXPECT_EQ(json["leaderboards"]["total"]["reports"].size(), 3u);
  EXPECT_EQ(json["leaderboards"]["total"]["reports"][2]["at"], "2026-12-24 18:30:20");
}

// The refusal has to reach the caller and also leave no trace on disk.
TEST_F(GameServicesTest, SignInFailsWhenTheSettingSaysSoAndScoresAreThenRefused) {
  PlatformServices& s = AddServices({{"leaderboardSignIn", "false"}});
  EXPECT_FALSE(SignIn(s.gameServices()));
  std::optional<bool> reported;
  s.gameServices().ReportScore(100, "total", [&](bool ok) { reported = ok; });
  Step(2);
  // An optional that was never set does not equal false, so this also proves that the callback
  // ran.
  EXPECT_EQ(reported, false);
  EXPECT_FALSE(std::filesystem::exists(dir.path() / LocalGameServices::kFileName));
}

// Each kind of damage must end the same way: the old file moved to the .bad name, the new score
// stored, and an error that names the file.
TEST_F(GameServicesTest, ADamagedLeaderboardIsKeptAsideAndANewOneStarted) {
  const std::filesystem::path file = dir.path() / LocalGameServices::kFileName;
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      {"broken JSON", [&] { std::ofstream(file) << "{\"leaderboards\": [1, 2"; }},
      // The leaderboard screen reads every report: one that is not as written is damage too.
      {"a report that is no report", [&] { std::ofstream(file) << R"({"leaderboards": {"total": {"best": 5, "reports": [7]}}})"; }},
      // Read like the save: a FIFO in its place is refused at once instead of waiting for a writer.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
  };
  PlatformServices& s = AddServices();
  ASSERT_TRUE(SignIn(s.gameServices()));
  // One signed-in service goes through all the cases, so the damage is done behind its back and
  // has to be noticed after sign-in.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Both files go before each case. A .bad file left from the case before would satisfy the
    // existence check by itself, and mkfifo fails when the path is already taken.
    std::filesystem::remove(file);
    std::filesystem::remove(dir.path() / "leaderboard.json.bad");
    errors.clear();
    c.damage();
    // An empty callback is allowed: the caller need not want the answer.
    s.gameServices().ReportScore(500, "total", {});
    Step(2);
    EXPECT_TRUE(std::filesystem::exists(dir.path() / "leaderboard.json.bad"));
    EXPECT_EQ(dynamic_cast<LocalGameServices&>(s.gameServices()).Best("total"), 500);
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("leaderboard.json: $: expected"), std::string::npos) << errors[0];
  }
}

// The best is looked up by object name, so "Best", "Board" and "Close Leaderboard" are names the
// screen has to keep.
TEST_F(GameServicesTest, TheLeaderboardScreenShowsTheBestAndCloses) {
  PlatformServices& s = AddServices();
  ASSERT_TRUE(SignIn(s.gameServices()));
  s.gameServices().ReportScore(4321, "total", {});
  s.gameServices().ShowLeaderboard("total");
  Step();
  ASSERT_NE(engine.FindFirst<LeaderboardScreen>(), nullptr);
  GameObject* best = engine.FindObject("Best");
  ASSERT_NE(best, nullptr);
  EXPECT_EQ(best->GetComponent<Text>()->text, "4321");
  EXPECT_EQ(engine.FindObject("Board")->GetComponent<Text>()->text, "Total score of all levels");  // not the id
  Tap("Close Leaderboard");
  EXPECT_EQ(engine.FindFirst<LeaderboardScreen>(), nullptr);
}

// Follows one flow object from request to launch to answer, then launches it again to show that it
// is good for one card only.
TEST_F(GameServicesTest, AReviewIsRequestedLaunchedOnceAndItsAnswerRecorded) {
  PlatformServices& s = AddServices({{"clock", "2026-12-24 20:00:00"}});
  std::shared_ptr<ReviewFlow> flow;
  s.storeReview().RequestReviewFlow([&](std::shared_ptr<ReviewFlow> f, const std::string& error) {
    EXPECT_EQ(error, "");
    flow = f;
  });
  Step(2);
  ASSERT_TRUE(flow);
  // Stays unset until the launch is answered, so an empty string below means finished without
  // error, not unanswered.
  std::optional<std::string> launched;
  s.storeReview().LaunchReviewFlow(flow, [&](const std::string& error) { launched = error; });
  Step();
  ASSERT_NE(engine.FindFirst<ReviewCard>(), nullptr);
  Tap("Star 5");
  Step(2);
  EXPECT_EQ(launched, "");
  std::optional<std::string> again;
  // The same flow again: the error comes through the callback.
  s.storeReview().LaunchReviewFlow(flow, [&](const std::string& error) { again = error; });
  Step(2);
  EXPECT_EQ(again, "ReviewFlowUsed");
  std::vector<std::string> lines = ReadLines(dir.path() / LocalStoreReview::kFileName);
  // Counted after the second launch, so the refused launch has added no line to the log.
  ASSERT_EQ(lines.size(), 3u);
  // Comparing parsed JSON leaves key order and spacing free; the time is the pinned clock's.
  EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(R"({"event":"request","at":"2026-12-24 20:00:00"})"));
  EXPECT_EQ(nlohmann::json::parse(lines[2])["stars"], 5);
}

// The id decides identity: scheduling id 1 with a delay of 29 and then of 30 leaves one entry,
// with 30.
TEST(ScheduleFile, TheFileHoldsTheScheduleAndAnIdScheduledAgainReplacesIt) {
  ScratchDir dir{"treadfire-services"};
  ScheduleFileNotifications n(dir.path() / "notifications.json");
  ScheduledNotification a;
  a.id = 1;
  a.title = "T";
  a.message = "M";
  a.delayMinutes = 29;
  a.fireAt = {2026, 12, 24, 19, 0, 0};
  n.Schedule(a);
  a.delayMinutes = 30;
  n.Schedule(a);
  nlohmann::json json = nlohmann::json::parse(ReadText(dir.path() / "notifications.json"));
  ASSERT_EQ(json["notifications"].size(), 1u);
  EXPECT_EQ(json["notifications"][0]["delayMinutes"], 30);
  EXPECT_EQ(json["notifications"][0]["fireAt"], "2026-12-24 19:00:00");
  // The test never sets this field, so the value is filled in by the code under test.
  EXPECT_EQ(json["notifications"][0]["smallIcon"], "xhdpismall");
  // Cancelling empties the list but keeps the file, which must still parse.
  n.CancelAll();
  json = nlohmann::json::parse(ReadText(dir.path() / "notifications.json"));
  EXPECT_TRUE(json["notifications"].empty());
}

// Starts from facts that pass and changes them step by step, so each message can be traced to one
// missing thing.
TEST(DependencyCheck, SaysWhatIsMissing) {
  ScratchDir dir{"treadfire-services"};
  std::filesystem::create_directories(dir.path() / "assets" / "scenes");
  // One byte is enough: the check does not ask whether the file is a usable font.
  std::ofstream(dir.path() / "font.ttf") << "x";
  // The data folder does not exist yet, and that is no fault. No audio device is none either, as
  // long as there is no window.
  DependencyFacts good{dir.path() / "assets", {dir.path() / "font.ttf"}, dir.path() / "data", false, 0};
  EXPECT_EQ(CheckDependencies(good), "available");
  DependencyFacts windowed = good;
  windowed.windowed = true;
  EXPECT_EQ(CheckDependencies(windowed), "missing: an audio output device");
  windowed.audioDevices = 1;
  EXPECT_EQ(CheckDependencies(windowed), "available");
  // Ordinary folders cannot be created under /proc, even by root, so this path fails whoever runs
  // the tests.
  DependencyFacts bad{dir.path() / "nowhere", {dir.path() / "none.ttf"}, "/proc/treadfire-cannot-write", false, 0};
  std::string status = CheckDependencies(bad);
  // rfind from position 0 is a prefix test: the assets folder is named first, and the other lacks
  // follow in the same text.
  EXPECT_EQ(status.rfind("missing: assets folder", 0), 0u) << status;
  EXPECT_NE(status.find("a font"), std::string::npos);
  EXPECT_NE(status.find("a writable data folder"), std::string::npos);
}

TEST_F(GameServicesTest, TheStartUpCheckAnswersOnTheMainThread) {
  PlatformServices& s = AddServices();
  std::optional<std::string> status;
  // A default thread id belongs to no running thread, so the comparison below cannot pass by
  // accident.
  std::thread::id on;
  s.appServices().CheckDependencies([&](const std::string& st) {
    status = st;
    on = std::this_thread::get_id();
  });
  Step(2);
  ASSERT_TRUE(status);
  EXPECT_EQ(on, std::this_thread::get_id());
}

} // namespace
} // namespace tf::test
