// The consent controller's start-up decisions and the dialog flow.
#include <nlohmann/json.hpp>

#include "runtime/core/scene_table.h"
#include "runtime/services/local_rewarded_ads.h"
#include "platform/admanegerlvl.h"
#include "platform/gdpr.h"
#include "platform/install_services.h"
#include "platform/service_controllers_test.h"
#include "support/loopback_http_server.h"

namespace tf::test {
namespace {

// The stored "non" is a placeholder and not an answer. Offline it is kept like any other value,
// but online where the rules apply it counts as nothing stored, and then the main answer decides
// or the player is asked. Where the rules do not apply, even a stored "Yes" gives way to "non".
TEST(ConsentDecision, TheSixStartSituations) {
  using S = std::optional<std::string>;
  struct Case {
    bool online, applies;
    S personalize, mainAnswer;
    ConsentStart expected;
  };
  const Case cases[] = {
      {false, true, {}, {}, ConsentStart::StoreNon},            // offline, no answer stored
      {false, true, "No", "No", ConsentStart::Keep},            // offline, any value stored
      {false, false, "non", {}, ConsentStart::Keep},
      {true, false, "Yes", "Yes", ConsentStart::StoreNon},      // online, rules do not apply
      {true, true, "Yes", {}, ConsentStart::Keep},              // rules apply, an answer stored
      {true, true, "No", "Yes", ConsentStart::Keep},
      {true, true, "non", "No", ConsentStart::UseMainAnswer},   // "non" stored, a main answer
      {true, true, {}, "Yes", ConsentStart::UseMainAnswer},
      {true, true, "non", {}, ConsentStart::AskPlayer},         // nothing usable: ask
      {true, true, {}, {}, ConsentStart::AskPlayer},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ConsentDecision(c.online, c.applies, c.personalize, c.mainAnswer), c.expected)
        << c.online << c.applies << c.personalize.value_or("-") << c.mainAnswer.value_or("-");
}

class ConsentFlowTest : public ServiceControllersTest {
protected:
  // The consent scene has to be registered before Start can load it by name.
  ConsentFlowTest() { RegisterConsentScene(); }
  /// One start of the consent scene; true when the menu came up.
  bool Start() {
    EXPECT_TRUE(engine.LoadSceneNow("gdbr"));
    // The wait ends at the menu or at the dialog, whichever comes first, so a start that asks the
    // player does not run into the limit. The second check then tells the two apart.
    return StepUntilAnswered([&] { return ActiveScene() == "Main Menu" || FindButton("Close Consent"); }) &&
           ActiveScene() == "Main Menu";
  }
};

TEST_F(ConsentFlowTest, AFirstStartOfflineStoresNonWithoutADialog) {
  AddServices();  // no connectivity address: offline
  EXPECT_TRUE(Start());
  EXPECT_EQ(Stored("Personalize"), "non");
  EXPECT_EQ(FindButton("Close Consent"), nullptr);
  ReopenStore();
  EXPECT_EQ(Stored("Personalize"), "non");  // saved to disk
}

// The first two ad requests go out before the player answers and carry no npa extra. The answer
// "No" makes the controller ask for both ads again, which gives four requests, the later ones with
// the extra.
TEST_F(ConsentFlowTest, OnlineWhereRulesApplyTheDialogAsksAndBothKeysHoldTheAnswer) {
  LoopbackHttpServer server;
  AddServices({{"connectivityCheckAddress", server.address()}, {"consentRulesApply", "true"}});
  engine.CreateObject("Services")->AddComponent<admanegerlvl>();  // its ads load before the answer
  EXPECT_FALSE(Start());  // the dialog holds the scene
  EXPECT_EQ(ActiveScene(), "gdbr");
  // Half a second more shows that the dialog really waits for the player and does not close by
  // itself.
  Step(30);
  EXPECT_EQ(ActiveScene(), "gdbr");
  // The toggle starts on, so a single tap turns it off and closing the dialog stores "No".
  Tap("Ads Personalization");
  Tap("Close Consent");
  ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Main Menu"; }, 10));
  ReopenStore();
  EXPECT_EQ(Stored("Personalize"), "No");
  EXPECT_EQ(Stored("Personalize Main Answer"), "No");

  // The next ad request asks for non-personalised ads: the ads loaded before are asked again.
  std::vector<std::string> requests = ReadLines(dir.path() / LocalRewardedAds::kRequestsLog);
  ASSERT_EQ(requests.size(), 4u);
  EXPECT_EQ(nlohmann::json::parse(requests[0])["extras"].count("npa"), 0u);
  EXPECT_EQ(nlohmann::json::parse(requests[2])["extras"]["npa"], "1");
}

TEST_F(ConsentFlowTest, TheToggleLeftOnStoresYes) {
  LoopbackHttpServer server;
  AddServices({{"connectivityCheckAddress", server.address()}});
  // The result is not checked because the dialog is expected here: no rule setting is given, and
  // the consent rules then count as applying.
  Start();
  Tap("Close Consent");
  ASSERT_TRUE(StepUntil([&] { return ActiveScene() == "Main Menu"; }, 10));
  EXPECT_EQ(Stored("Personalize"), "Yes");
  EXPECT_EQ(Stored("Personalize Main Answer"), "Yes");
}

// Only the working key is overwritten with "non". The main answer stays "No", so the player's
// choice is not lost and can be used again once the rules apply.
TEST_F(ConsentFlowTest, WhereRulesDoNotApplyTheAnswerIsNonEvenOverAnEarlierOne) {
  LoopbackHttpServer server;
  AddServices({{"connectivityCheckAddress", server.address()}, {"consentRulesApply", "false"}});
  SaveSystem::SetString("Personalize", "No");
  SaveSystem::SetString("Personalize Main Answer", "No");
  EXPECT_TRUE(Start());
  EXPECT_EQ(Stored("Personalize"), "non");
  EXPECT_EQ(Stored("Personalize Main Answer"), "No");
}

// Here the kept main answer is copied back over the "non", so the player is not asked a second
// time.
TEST_F(ConsentFlowTest, AfterANonStartTheMainAnswerComesBackWithoutADialog) {
  LoopbackHttpServer server;
  AddServices({{"connectivityCheckAddress", server.address()}});
  SaveSystem::SetString("Personalize", "non");
  SaveSystem::SetString("Personalize Main Answer", "No");
  EXPECT_TRUE(Start());
  EXPECT_EQ(Stored("Personalize"), "No");
}

// An earlier "No" sits in both keys, so a "Yes" in both afterwards can only come from the reopened
// dialog. Closing it must leave the player in the menu and not start another scene change.
TEST_F(ConsentFlowTest, TheMenuReopensTheDialogAndTheNewAnswerOverwritesBothKeys) {
  LoopbackHttpServer server;
  AddServices({{"connectivityCheckAddress", server.address()}});
  SaveSystem::SetString("Personalize", "No");
  SaveSystem::SetString("Personalize Main Answer", "No");
  EXPECT_TRUE(Start());
  ASSERT_NE(GDPR::GetInstance(), nullptr);  // lives on in the menu
  GDPR::GetInstance()->ShowGDPRConsentDialog();
  GDPR::GetInstance()->ShowGDPRConsentDialog();  // ignored while one is visible
  Step();
  EXPECT_EQ(engine.FindAll<Button>().size() > 0, true);
  Tap("Close Consent");  // the toggle starts on: "Yes"
  Step(3);
  EXPECT_EQ(ActiveScene(), "Main Menu");
  EXPECT_EQ(Stored("Personalize"), "Yes");
  EXPECT_EQ(Stored("Personalize Main Answer"), "Yes");
}

TEST_F(ConsentFlowTest, AnUnreachableAddressCountsAsOffline) {
  int port = 0;
  {
    // The server exists only inside this block and just its port number is kept. The address built
    // from it is well formed, but the server no longer listens there, so the connectivity check
    // has to fail and "non" is stored as for a start offline.
    LoopbackHttpServer gone;
    port = gone.port();
  }
  AddServices({{"connectivityCheckAddress", "http://127.0.0.1:" + std::to_string(port) + "/"}});
  EXPECT_TRUE(Start());
  EXPECT_EQ(Stored("Personalize"), "non");
}

} // namespace
} // namespace tf::test
