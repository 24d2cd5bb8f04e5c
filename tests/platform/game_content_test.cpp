// What the game gives the runtime's platform stand-ins: its settings (keys and defaults that
// settings files, `--setting` and replays rely on) and its words and picture on the sponsor card
// and the review prompt.
#include <map>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "platform/stand_in_content.h"
#include "runtime/services/review_card.h"
#include "runtime/services/service_settings.h"
#include "runtime/services/services_test.h"
#include "runtime/services/sponsor_card.h"
#include "runtime/ui/text.h"

namespace tf {
namespace {

using ::testing::ElementsAreArray;

TEST(GameSettings, EveryKeyKeepsItsKindOrderOfTheRuntimeThenTheGameAndItsDefault) {
  // (key, default) of every setting of the game, the runtime's own first.
  const std::pair<const char*, const char*> expected[] = {
      {"connectivityCheckAddress", ""},
      {"connectivityTimeoutSeconds", "2"},
      {"consentRulesApply", "true"},
      {"adFill", "true"},
      {"adLoadSeconds", "1"},
      {"adShowSeconds", "6"},
      {"adRewardSeconds", "4"},
      {"leaderboardTitle", "Total score of all levels"},
      {"leaderboardSignIn", "true"},
      {"reminderHour", "19"},
      {"clock", ""},
      {"serviceThreads", "true"},
      {"adsPrivacyPolicyAddress", ""},
      {"analyticsPrivacyPolicyAddress", ""},
      {"privacyPolicyAddress", ""},
      {"analyticsSectionTitle", "Game Analytics"},
      {"rewardedCoinsAdUnit", "treadfire-rewarded-coins"},
      {"rewardedRepairAdUnit", "treadfire-rewarded-repair"},
      {"leaderboardId", "treadfire_total_score"},
      {"reminderTitle", "Treadfire"},
      {"reminderText", "Your tank is fuelled and waiting. Roll out!"},
  };
  // Values are read from a freshly constructed ServiceSettings, so the pairs hold defaults. The
  // matcher compares position by position: a renamed, added, dropped or moved key fails here just
  // as a changed default does.
  std::vector<std::pair<std::string, std::string>> known;
  ServiceSettings settings;
  for (const SettingInfo& info : ServiceSettings::Known()) known.emplace_back(info.key, settings.Text(info.key));
  std::vector<std::pair<std::string, std::string>> want(std::begin(expected), std::end(expected));
  EXPECT_THAT(known, ElementsAreArray(want));
}

class GameContentTest : public test::ServicesTest {
protected:
  // The config must be complete before it is moved into the services, which the engine holds from
  // then on. A load time of 0 replaces the default of 1 second, so the ad is ready sooner.
  PlatformServices& AddGameServices() {
    Paths::SetDataDir(dir.path());
    PlatformServicesConfig config;
    config.dataDir = dir.path();
    config.content = TreadfireStandInContent();
    std::string error;
    EXPECT_TRUE(config.settings.Set("adLoadSeconds", "0", error)) << error;
    return *engine.Add(std::make_unique<PlatformServices>(std::move(config)));
  }
  // Objects that share a name share one entry, and the last one found wins. Asking the map for a
  // name it lacks yields an empty string, so a missing text shows up as a failed comparison.
  std::map<std::string, std::string> Texts() {
    std::map<std::string, std::string> texts;
    for (Text* t : engine.FindAll<Text>()) texts[t->gameObject().name()] = t->text;
    return texts;
  }
};

TEST_F(GameContentTest, TheSponsorCardShowsTheGamesHeadlinePitchAndRollingToyTank) {
  PlatformServices& services = AddGameServices();
  auto ad = services.ads().CreateRewardedAd("treadfire-rewarded-coins");
  ad->Load({});
  ASSERT_TRUE(StepUntil([&] { return ad->IsLoaded(); }));
  ad->Show();
  Step();
  ASSERT_NE(engine.FindFirst<SponsorCard>(), nullptr);
  std::map<std::string, std::string> texts = Texts();
  EXPECT_EQ(texts["Headline"], "TREADFIRE TANK PARADE");
  EXPECT_EQ(texts["Pitch"], "Sixteen tanks. Forty levels.\nOne road north.");
  GameObject* tank = engine.FindObject("Toy Tank");
  ASSERT_NE(tank, nullptr);
  // A copy, so the ten frames that follow cannot change the value it is compared with.
  Vec2 before = tank->GetComponent<UiRect>()->offset;
  Step(10);
  EXPECT_NE(tank->GetComponent<UiRect>()->offset.x, before.x);  // it rolls along the road
}

TEST_F(GameContentTest, TheReviewPromptAsksTheGamesQuestion) {
  AddGameServices();
  ReviewCard::Open(TreadfireStandInContent().reviewQuestion, nullptr);
  EXPECT_EQ(Texts()["Question"], "Enjoying Treadfire?");
}

TEST_F(GameContentTest, WithoutTheGamesContentTheCardsSpeakOfNoGame) {
  AddServices();
  SponsorCard::Open(6, 4, StandInContent{}, nullptr);
  ReviewCard::Open(StandInContent{}.reviewQuestion, nullptr);
  std::map<std::string, std::string> texts = Texts();
  EXPECT_EQ(texts["Headline"], "SPONSORED CONTENT");
  EXPECT_EQ(texts["Question"], "Enjoying the game?");
  EXPECT_EQ(engine.FindObject("Toy Tank"), nullptr);
}

} // namespace
} // namespace tf
