// The consent-dialog stand-in: its sections on screen, the toggle, closing and what it stores.
#include "runtime/services/local_consent_dialog.h"

#include <sys/stat.h>

#include <fstream>
#include <functional>

#include <nlohmann/json.hpp>

#include "runtime/services/consent_dialog_view.h"
#include "runtime/services/services_test.h"
#include "runtime/ui/text.h"

namespace tf::test {
namespace {

class ConsentDialogTest : public ServicesTest {
protected:
  ConsentDialogDescription Dialog(std::function<void()> analytics = {}) {
    ConsentDialogDescription d;
    d.toggles.push_back({"Ads", "Ads Personalization", "When enabled, ...", true});
    d.buttons.push_back({"Game Analytics", "The collected data ...", "Open Analytics Dashboard", std::move(analytics)});
    d.privacyPolicies = {{"Ads Privacy Policy", "https://ads.example/privacy"},
                         {"Analytics Privacy Policy", "https://analytics.example/privacy"},
                         {"Treadfire Privacy Policy", "file:///etc/passwd"}};
    return d;
  }
  std::string ToggleLabel() {
    Button* toggle = FindButton("Ads Personalization");
    return toggle ? toggle->gameObject().transform().Find("Label")->gameObject().GetComponent<Text>()->text : "";
  }
};

TEST_F(ConsentDialogTest, TheToggleStartsOnAndATapSwitchesItOff) {
  PlatformServices& s = AddServices();
  bool closed = false;
  ASSERT_TRUE(s.consent().Show(Dialog(), [&] { closed = true; }));
  Step();
  EXPECT_TRUE(s.consent().IsDialogVisible());
  EXPECT_EQ(ToggleLabel(), "ON");
  Tap("Ads Personalization");
  EXPECT_EQ(ToggleLabel(), "OFF");
  EXPECT_FALSE(closed);
  Tap("Close Consent");
  Step(2);
  EXPECT_TRUE(closed);
  EXPECT_FALSE(s.consent().IsDialogVisible());
  EXPECT_EQ(s.consent().StateOf("Ads"), ConsentState::No);
  EXPECT_TRUE(s.consent().TermsOfServiceAccepted());
}

TEST_F(ConsentDialogTest, TheDialogBlocksTheGameBelowIt) {
  PlatformServices& s = AddServices();
  GameObject* canvas = CreateUiCanvas("Game", 0);
  bool pressed = false;
  Button* below = CreateUiButton("Below", canvas->transform(), "X", UiPlacement::At({0.5f, 0.5f}, {0, 0}, {1080, 2160}));
  below->AddListener([&] { pressed = true; });
  s.consent().Show(Dialog(), {});
  Step();
  Input::InjectPointerDown(Input::CanvasToScreen({540, 1900}));
  Input::InjectPointerUp(Input::CanvasToScreen({540, 1900}));
  Step(3);
  EXPECT_FALSE(pressed);
}

TEST_F(ConsentDialogTest, ASecondDialogWhileOneIsVisibleIsRefused) {
  PlatformServices& s = AddServices();
  EXPECT_TRUE(s.consent().Show(Dialog(), {}));
  EXPECT_FALSE(s.consent().Show(Dialog(), {}));
  Step();
  EXPECT_EQ(engine.FindAll<ConsentDialogView>().size(), 1u);
}

TEST_F(ConsentDialogTest, TheStatesSurviveARestart) {
  {
    PlatformServices& s = AddServices();
    EXPECT_EQ(s.consent().StateOf("Ads"), ConsentState::NotSet);
    s.consent().Show(Dialog(), {});
    Step();
    Tap("Close Consent");
  }
  nlohmann::json json = nlohmann::json::parse(ReadText(dir.path() / LocalConsentDialog::kFileName));
  EXPECT_EQ(json["sections"]["Ads"], "yes");
  ServiceContext context{std::make_shared<MainThreadQueue>(), {}, dir.path(), nullptr};
  LocalConsentDialog again(context);
  EXPECT_EQ(again.StateOf("Ads"), ConsentState::Yes);
}

TEST_F(ConsentDialogTest, AFileThatCannotBeReadStartsEveryStateUnset) {
  const std::filesystem::path file = dir.path() / LocalConsentDialog::kFileName;
  struct Case {
    const char* what;
    std::function<void()> damage;
  };
  const Case cases[] = {
      // Accepted terms before the damage: a file that fails later must not keep them.
      {"a wrong state", [&] { std::ofstream(file) << R"({"termsOfServiceAccepted": true, "sections": {"Ads": 1}})"; }},
      // Read like the save: a FIFO in its place is refused at once instead of hanging the start.
      {"a FIFO", [&] { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::filesystem::remove(file);
    errors.clear();
    c.damage();
    LocalConsentDialog dialog(ServiceContext{std::make_shared<MainThreadQueue>(), {}, dir.path(), nullptr});
    EXPECT_EQ(dialog.StateOf("Ads"), ConsentState::NotSet);
    EXPECT_FALSE(dialog.TermsOfServiceAccepted());
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("consent.json: $: expected"), std::string::npos) << errors[0];
  }
}

TEST_F(ConsentDialogTest, LinksOpenOnlyWebAddresses) {
  PlatformServices& s = AddServices();
  bool analytics = false;
  s.consent().Show(Dialog([&] { analytics = true; }), {});
  Step();
  Tap("Ads Privacy Policy");
  Tap("Treadfire Privacy Policy");
  Tap("Open Analytics Dashboard");
  EXPECT_TRUE(analytics);
  bool opened = false;
  for (const std::string& line : infos) opened = opened || line.find("https://ads.example/privacy") != std::string::npos;
  EXPECT_TRUE(opened);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("Refused to open 'file:///etc/passwd'"), std::string::npos);
}

} // namespace
} // namespace tf::test
