// The ads controller: the coins ad in a menu, the repair ad of a lost run, labels and time scale.
#include <nlohmann/json.hpp>

#include "runtime/core/time.h"
#include "runtime/services/local_rewarded_ads.h"
#include "runtime/services/sponsor_card.h"
#include "runtime/ui/text.h"
#include "platform/admanegerlvl.h"
#include "platform/reward_targets.h"
#include "platform/service_controllers_test.h"

namespace tf::test {
namespace {

// A menu's coins label, as the main menu keeps it.
class FakeMenu final : public Component, public CoinsLabelOwner {
  TF_COMPONENT(FakeMenu)
public:
  template <class F> static void Fields(F&) {}
  Ref<Text> label;
  // The text is rebuilt from the stored coins, so the label is right only if the controller pays
  // first and calls this afterwards.
  void updategemtext() override {
    if (label) label->text = std::to_string(SerializationManagement::Coins());
  }
};
TF_REGISTER_COMPONENT(FakeMenu)

class FakeRun final : public Component, public RewardedRepairTarget {
  TF_COMPONENT(FakeRun)
public:
  template <class F> static void Fields(F&) {}
  // A count rather than a flag, so that a reward paid twice shows up as 2.
  int revived = 0;
  void Repairadscompleted() override { ++revived; }
};
TF_REGISTER_COMPONENT(FakeRun)

class AdsControllerTest : public ServiceControllersTest {
protected:
  // The services must be added before this call, because the controller sends its requests on its
  // first frame. With a load delay configured the ads are not ready when it returns.
  admanegerlvl* AddController() {
    auto* c = engine.CreateObject("Ads")->AddComponent<admanegerlvl>();
    Step(2);  // requests on the first frame, loaded at once
    return c;
  }
  // The first label creates the canvas and later ones share it.
  Text* Label(const std::string& name, const std::string& text) {
    GameObject* canvas = engine.FindObject("Canvas");
    if (!canvas) canvas = CreateUiCanvas("Canvas");
    return CreateUiText(name, canvas->transform(), text, 48, UiPlacement::At({0.5f, 0.5f}, {0, 0}, {400, 80}));
  }
  bool CardShown() { return engine.FindFirst<SponsorCard>() != nullptr; }
};

// The card stays for 1 s and the reward is earned after 0.5 s, yet nothing is paid until the card
// has closed. The frames after that are checked one by one: first 50 + 200 = 250 coins with the
// labels still off, then the labels. Reopening the store proves that the coins were saved.
TEST_F(AdsControllerTest, TheCoinsAdPays200AfterTheCardAndTheLabelsComeBack) {
  AddServices({{"adShowSeconds", "1"}, {"adRewardSeconds", "0.5"}});
  SerializationManagement::SetCoins(50);
  Text* coins = Label("Coins", "50");
  Text* hidden = Label("Hidden", "x");
  // This label is switched off beforehand, so the controller has to remember which labels it
  // turned off itself and bring back only those.
  hidden->SetEnabled(false);
  engine.CreateObject("Menu")->AddComponent<FakeMenu>()->label = coins;
  AddController();

  admanegerlvl::showrewarded();
  EXPECT_FALSE(coins->enabled());
  Step();
  EXPECT_TRUE(CardShown());
  ASSERT_TRUE(StepUntil([&] { return !CardShown(); }, 120));
  // The reward comes with the close: coins a frame later, the labels a frame after that.
  EXPECT_EQ(SerializationManagement::Coins(), 50);
  Step();
  EXPECT_EQ(SerializationManagement::Coins(), 250);
  EXPECT_EQ(coins->text, "250");
  EXPECT_FALSE(coins->enabled());
  Step();
  EXPECT_TRUE(coins->enabled());
  EXPECT_FALSE(hidden->enabled());  // it was off before the ad
  EXPECT_EQ(Time::timeScale(), 1);
  ReopenStore();
  EXPECT_EQ(SerializationManagement::Coins(), 250);
}

// Two requests go out at the start, one for each ad, and the failed attempt adds one more, which
// makes the three lines in the log. The coins label must not stay off when no card appears.
TEST_F(AdsControllerTest, WithoutFillNothingIsShownOrPaidAndTheMenuGoesOn) {
  AddServices({{"adFill", "false"}});
  SerializationManagement::SetCoins(50);
  Text* coins = Label("Coins", "50");
  AddController();
  admanegerlvl::showrewarded();
  Step(5);
  EXPECT_FALSE(CardShown());
  EXPECT_TRUE(coins->enabled());
  EXPECT_EQ(SerializationManagement::Coins(), 50);
  // Each attempt asks again.
  EXPECT_EQ(ReadLines(dir.path() / LocalRewardedAds::kRequestsLog).size(), 3u);
}

TEST_F(AdsControllerTest, RequestsHonourTheStoredConsent) {
  struct Case {
    std::optional<std::string> personalize;
    bool npa;
  };
  // The absent value has to come first: each later case overwrites the stored key and none removes
  // it. Only "No" adds the npa extra, while "non" and "Yes" leave it out.
  for (const Case& c : {Case{std::nullopt, false}, Case{"non", false}, Case{"Yes", false}, Case{"No", true}}) {
    if (c.personalize) SaveSystem::SetString("Personalize", *c.personalize);
    AdRequest r = admanegerlvl::BuildRequest();
    EXPECT_EQ(r.extras.count("npa") == 1 && r.extras.at("npa") == "1", c.npa) << c.personalize.value_or("absent");
  }
  SaveSystem::SetString("Personalize", "No");
  AddServices();
  AddController();
  std::vector<std::string> lines = ReadLines(dir.path() / LocalRewardedAds::kRequestsLog);
  ASSERT_EQ(lines.size(), 2u);  // both ads
  for (const std::string& line : lines) EXPECT_EQ(nlohmann::json::parse(line)["extras"]["npa"], "1");
}

// The log grows from 2 lines to 4 and then stays there. ConsentChanged asks again for both ads
// only when the answer differs from the one they were requested with, so repeated calls cost
// nothing.
TEST_F(AdsControllerTest, AdsLoadedBeforeAConsentAnswerAreRequestedAgainWithIt) {
  AddServices();
  admanegerlvl* c = AddController();
  c->ConsentChanged();  // nothing changed: nothing asked
  EXPECT_EQ(ReadLines(dir.path() / LocalRewardedAds::kRequestsLog).size(), 2u);
  SaveSystem::SetString("Personalize", "No");
  c->ConsentChanged();
  std::vector<std::string> lines = ReadLines(dir.path() / LocalRewardedAds::kRequestsLog);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["extras"]["npa"], "1");
  EXPECT_EQ(nlohmann::json::parse(lines[3])["extras"]["npa"], "1");
  c->ConsentChanged();
  EXPECT_EQ(ReadLines(dir.path() / LocalRewardedAds::kRequestsLog).size(), 4u);
}

// The card has to run down while the time scale is 0, so it cannot depend on scaled time. The game
// is still halted when the card closes, and it resumes within two frames, with exactly one
// revival.
TEST_F(AdsControllerTest, TheRepairAdRevivesTheRunAndTheGameResumesAfterTheCard) {
  AddServices({{"adShowSeconds", "1"}, {"adRewardSeconds", "0.5"}});
  auto* run = engine.CreateObject("Run")->AddComponent<FakeRun>();
  AddController();
  engine.SetTimeScale(0);  // what Repairads does first
  admanegerlvl::showrewardedrepair();
  ASSERT_TRUE(StepUntil([&] { return !CardShown(); }, 120));
  EXPECT_EQ(Time::timeScale(), 0);
  Step(2);
  EXPECT_EQ(run->revived, 1);
  EXPECT_EQ(Time::timeScale(), 1);
}

// With a load time of 30 s the ad cannot be ready. The call itself must then set the time scale
// back to 1, because no card will close later to do it, and the run gets no revival.
TEST_F(AdsControllerTest, ARepairAdThatIsNotLoadedLetsTheHaltedRunGoOnAtOnce) {
  AddServices({{"adLoadSeconds", "30"}});
  auto* run = engine.CreateObject("Run")->AddComponent<FakeRun>();
  AddController();
  engine.SetTimeScale(0);
  admanegerlvl::showrewardedrepair();
  EXPECT_EQ(Time::timeScale(), 1);
  Step(5);
  EXPECT_FALSE(CardShown());
  EXPECT_EQ(run->revived, 0);
}

// The method is static and can be called with no controller in the scene, so the time scale has to
// be restored on that path too.
TEST_F(AdsControllerTest, WithoutAControllerTheRepairAdNeverLeavesTheGameHalted) {
  AddServices();
  engine.SetTimeScale(0);
  admanegerlvl::showrewardedrepair();
  EXPECT_EQ(Time::timeScale(), 1);
}

// The first controller stays the current one. The log still holds only its two requests, so the
// second must go before it asks for any ad.
TEST_F(AdsControllerTest, ASecondControllerDestroysItselfAndRequestsNothing) {
  AddServices();
  admanegerlvl* first = AddController();
  engine.CreateObject("Ads Again")->AddComponent<admanegerlvl>();
  Step(3);
  EXPECT_EQ(admanegerlvl::current(), first);
  EXPECT_EQ(engine.FindAll<admanegerlvl>().size(), 1u);
  EXPECT_EQ(ReadLines(dir.path() / LocalRewardedAds::kRequestsLog).size(), 2u);
  // It survives a scene load.
  engine.LoadScene("Main Menu");
  Step();
  EXPECT_EQ(admanegerlvl::current(), first);
}

TEST_F(AdsControllerTest, AnAdClosingAfterItsControllerIsGoneTouchesNothing) {
  AddServices({{"adShowSeconds", "1"}, {"adRewardSeconds", "0.5"}});
  SerializationManagement::SetCoins(10);
  admanegerlvl* c = AddController();
  admanegerlvl::showrewarded();
  Step();
  // The controller is destroyed while the card is still open, so the card's closing has nobody
  // left to report to.
  Destroy(&c->gameObject());
  ASSERT_TRUE(StepUntil([&] { return !CardShown(); }, 120));
  // The coins would normally arrive one frame after the close and the labels one frame later, so
  // three frames cover any late effect.
  Step(3);
  EXPECT_EQ(SerializationManagement::Coins(), 10);
  EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace tf::test
