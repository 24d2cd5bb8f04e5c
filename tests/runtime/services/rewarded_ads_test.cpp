// The rewarded-ad stand-in: loads, fills, the sponsor card and its events, in both delivery modes.
#include "runtime/services/local_rewarded_ads.h"

#include <thread>

#include <nlohmann/json.hpp>

#include "runtime/services/services_test.h"
#include "runtime/services/sponsor_card.h"

namespace tf::test {
namespace {

// Drives rewarded ads from load to close and checks the exact order of their events. Each test
// creates a handle, sets the recorder's handlers before loading, steps time, and compares the
// recorded list with the one expected. The load, show and reward times come from settings, so the
// waits are chosen to land just before or just after them. The whole suite runs twice, with worker
// threads and without, and the same events are expected in both modes.
class RewardedAdsTest : public ServicesTest, public ::testing::WithParamInterface<bool> {
protected:
  // Every event, in order, with a check that it ran on the main thread.
  struct Recorder {
    // The handlers hold a pointer to this recorder, so it must stay in place and outlive any event
    // still to come.
    std::vector<std::string> events;
    bool allOnMain = true;
    // Taken when the recorder is made, so it has to be created on the test's own thread.
    std::thread::id main = std::this_thread::get_id();
    RewardedAdHandlers Handlers() {
      auto note = [this](std::string e) {
        events.push_back(std::move(e));
        // Once false it stays false: one event on a wrong thread is not hidden by later good ones.
        allOnMain = allOnMain && std::this_thread::get_id() == main;
      };
      return {[note] { note("loaded"); },
              [note](const std::string& e) { note("failed to load: " + e); },
              [note] { note("opening"); },
              [note](const std::string& e) { note("failed to show: " + e); },
              [note](const AdReward&) { note("reward"); },
              [note] { note("closed"); }};
    }
  };
  // Null when no card is up, which the tests use to see that it has closed.
  SponsorCard* Card() { return engine.FindFirst<SponsorCard>(); }
};

TEST_P(RewardedAdsTest, ALoadIsAnsweredAfterTheLoadTimeOnTheMainThread) {
  PlatformServices& s = AddServices({{"adLoadSeconds", "0.5"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  // 0.45 s is short of the 0.5 s load time; the next 0.1 s brings the total to 0.55 s and past it.
  StepSeconds(0.45f);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_TRUE(r.events.empty());
  StepSeconds(0.1f);
  EXPECT_TRUE(ad->IsLoaded());
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded"}));
  EXPECT_TRUE(r.allOnMain);
}

TEST_P(RewardedAdsTest, WithoutFillEveryLoadFails) {
  PlatformServices& s = AddServices({{"adFill", "false"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  // Two frames are enough because AddServices sets the load time to 0 unless a test gives its own.
  Step(2);
  EXPECT_FALSE(ad->IsLoaded());
  EXPECT_EQ(r.events, (std::vector<std::string>{"failed to load: No fill"}));
}

TEST_P(RewardedAdsTest, EveryRequestIsLoggedWithItsExtras) {
  PlatformServices& s = AddServices({}, GetParam());
  // The handle is a temporary and no frame is stepped before the log is read, so the line must be
  // written within Load itself, in threaded mode too.
  s.ads().CreateRewardedAd("coins")->Load({});
  s.ads().CreateRewardedAd("repair")->Load(AdRequest{{{"npa", "1"}}});
  std::vector<std::string> lines = ReadLines(dir.path() / LocalRewardedAds::kRequestsLog);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(nlohmann::json::parse(lines[0]), nlohmann::json::parse(R"({"unit": "coins", "extras": {}})"));
  EXPECT_EQ(nlohmann::json::parse(lines[1]), nlohmann::json::parse(R"({"unit": "repair", "extras": {"npa": "1"}})"));
}

// With a show time of 3 s and a reward time of 2 s, the button opens at 2 s, but the reward is
// reported only when the card goes at 3 s.
TEST_P(RewardedAdsTest, TheCardClosesByItselfWithTheRewardJustBeforeTheClose) {
  PlatformServices& s = AddServices({{"adShowSeconds", "3"}, {"adRewardSeconds", "2"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  Step(2);
  ad->Show();
  EXPECT_FALSE(ad->IsLoaded());  // a handle shows once
  Step();
  ASSERT_NE(Card(), nullptr);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening"}));
  Button* close = FindButton("Close Ad");
  ASSERT_NE(close, nullptr);
  EXPECT_FALSE(close->interactable);
  // 2.1 s is past the reward time and short of the show time, so the button is live while the card
  // is still up.
  StepSeconds(2.1f);
  EXPECT_TRUE(close->interactable);
  EXPECT_EQ(r.events.size(), 2u);  // nothing paid while the card is up
  StepSeconds(1.0f);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
  EXPECT_TRUE(r.allOnMain);
}

TEST_P(RewardedAdsTest, TheCloseButtonEndsTheCardOnlyOnceTheRewardTimeHasPassed) {
  // The show time of 6 s is far beyond the steps below, so only the button can have ended the
  // card.
  PlatformServices& s = AddServices({{"adShowSeconds", "6"}, {"adRewardSeconds", "1"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  Step(2);
  ad->Show();
  Step();
  // This tap comes before the 1 s reward time. FindButton still finds the disabled button, so the
  // tap is really made and has to be ignored.
  Tap("Close Ad");
  EXPECT_NE(Card(), nullptr);
  StepSeconds(1.0f);
  Tap("Close Ad");
  Step(2);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

TEST_P(RewardedAdsTest, TheCardRunsOnUnscaledTimeWhileTheGameIsHalted) {
  PlatformServices& s = AddServices({{"adShowSeconds", "2"}, {"adRewardSeconds", "1"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  Step(2);
  // Halted only after the load, so the test is about the card's own timing.
  engine.SetTimeScale(0);
  ad->Show();
  // Scaled time stands still here; only unscaled time can get past the 2 s show time.
  StepSeconds(2.2f);
  EXPECT_EQ(Card(), nullptr);
  EXPECT_EQ(r.events.back(), "closed");
}

TEST_P(RewardedAdsTest, ShowingWithoutALoadedAdFailsToShow) {
  // A load time of 5 s keeps the ad unloaded when Show comes straight after Load.
  PlatformServices& s = AddServices({{"adLoadSeconds", "5"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  ad->Show();
  Step(2);
  EXPECT_EQ(Card(), nullptr);
  // The failure is the only event: no card opens, and the pending load has not answered within
  // these frames.
  EXPECT_EQ(r.events, (std::vector<std::string>{"failed to show: The ad is not loaded"}));
}

TEST_P(RewardedAdsTest, AnAdDroppedByItsOwnerWhileShowingStillReportsItsClose) {
  PlatformServices& s = AddServices({{"adShowSeconds", "1"}, {"adRewardSeconds", "0.5"}}, GetParam());
  Recorder r;
  auto ad = s.ads().CreateRewardedAd("unit-a");
  ad->SetHandlers(r.Handlers());
  ad->Load({});
  Step(2);
  ad->Show();
  // Released before a single frame has run since Show, so the showing must keep what it needs,
  // handlers included, alive by itself.
  ad.reset();  // the owner moved on to a fresh handle
  StepSeconds(1.2f);
  EXPECT_EQ(r.events, (std::vector<std::string>{"loaded", "opening", "reward", "closed"}));
}

// The parameter is passed on as the threads argument of AddServices; the names make a failing mode
// readable in the test's name.
INSTANTIATE_TEST_SUITE_P(Modes, RewardedAdsTest, ::testing::Values(true, false),
                         [](const auto& info) { return info.param ? std::string("Threaded") : std::string("Inline"); });

} // namespace
} // namespace tf::test
