/*
 * Takes the player from the consent scene to the main menu with an answer in the save. StartUp
 * waits for the connectivity result and lets ConsentDecision choose from it, the consent rules and
 * the stored answers. It then either loads the menu, storing a value first where needed, or opens
 * the dialog, in which case DialogClosed stores the answer and loads the menu. The save must be
 * opened before StartUp runs, since the decision reads it.
 */
#include "platform/gdpr.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/services/platform_services.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "platform/admanegerlvl.h"

namespace tf {

TF_REGISTER_COMPONENT(GDPR)

OnePerRun<GDPR> GDPR::live_;

namespace {

// Keeps a missing key apart from a stored empty string, because ConsentDecision tests for
// presence.
std::optional<std::string> Stored(const char* key) {
  if (!SaveSystem::HasKey(key)) return std::nullopt;
  return SaveSystem::GetString(key);
}

// The value is set before the ads controller is told, because ConsentChanged reads the key back
// through BuildRequest. With no live controller there is nothing to tell.
void Store(const char* key, const std::string& value) {
  SaveSystem::SetString(key, value);
  SaveSystem::SaveToDisk();
  if (admanegerlvl* ads = admanegerlvl::current()) ads->ConsentChanged();
}

const char* StateText(ConsentState s) {
  switch (s) {
    case ConsentState::Yes: return "Yes";
    case ConsentState::No: return "No";
    default: return "NotSet";
  }
}

} // namespace

// The tests run in order, and the first match decides. Online under the rules, "non" does not
// count as an answer: with "non" stored and a main answer of "Yes" the result is UseMainAnswer,
// and without a main answer the player is asked. Offline, a stored "non" is kept.
ConsentStart ConsentDecision(bool online, bool rulesApply, const std::optional<std::string>& personalize,
                             const std::optional<std::string>& mainAnswer) {
  if (!online) return personalize ? ConsentStart::Keep : ConsentStart::StoreNon;
  if (!rulesApply) return ConsentStart::StoreNon;
  if (personalize && *personalize != "non") return ConsentStart::Keep;
  if (mainAnswer) return ConsentStart::UseMainAnswer;
  return ConsentStart::AskPlayer;
}

GDPR* GDPR::GetInstance() { return live_.Get(); }

void GDPR::OnCreate() {
  // One controller per run: a "gdbr" loaded again leaves the first in charge and goes on to the menu.
  if (!live_.Claim(*this)) {
    SceneManager::LoadScene("Main Menu");
    return;
  }
  SaveSystem::Initialize(SerializationManagement::dataFile);
  StartRoutine(StartUp());
}

Routine GDPR::StartUp() {
  PlatformServices& services = PlatformServices::Get();
  const ServiceSettings& settings = services.settings();
  Ref<GDPR> self = this;
  // The result is parked in online_, and the loop below gives up one frame at a time until it is
  // there. The optional tells "offline" from "no answer yet".
  services.connectivity().Check(settings.Text("connectivityCheckAddress"), settings.Number("connectivityTimeoutSeconds"),
                                [self](bool online) {
                                  if (self) self->online_ = online;
                                });
  while (!online_) co_await NextFrame{};

  ConsentDialog& consent = services.consent();
  // Offline, the rules are not queried; ConsentDecision returns before it looks at applies.
  bool applies = *online_ && consent.ConsentRulesApply();
  if (*online_) Log::Info("Consent rules apply: {}", applies);
  switch (ConsentDecision(*online_, applies, Stored(kPersonalize), Stored(kMainAnswer))) {
    case ConsentStart::Keep:
      break;
    case ConsentStart::StoreNon:
      Store(kPersonalize, "non");
      break;
    case ConsentStart::UseMainAnswer:
      // The dereference relies on ConsentDecision returning UseMainAnswer only when the main
      // answer is present.
      Store(kPersonalize, *Stored(kMainAnswer));
      break;
    case ConsentStart::AskPlayer:
      Log::Info("Terms of Service has been accepted: {}", consent.TermsOfServiceAccepted());
      Log::Info("Ads personalization consent state: {}", StateText(consent.StateOf(ADS_PERSONALIZATION_CONSENT)));
      Log::Info("Is user possibly located in the EEA: {}", applies);
      ShowGDPRConsentDialog();
      co_return;  // the dialog's answer loads the menu
  }
  SceneManager::LoadScene("Main Menu");
}

void GDPR::ShowGDPRConsentDialog() {
  PlatformServices& services = PlatformServices::Get();
  ConsentDialog& consent = services.consent();
  if (consent.IsDialogVisible()) return;
  const ServiceSettings& s = services.settings();
  ConsentDialogDescription dialog;
  dialog.toggles.push_back({ADS_PERSONALIZATION_CONSENT, "Ads Personalization",
                            "When enabled, you'll see ads that are more relevant to you. Otherwise, you will still "
                            "receive ads, but they will no longer be tailored toward you.",
                            true});
  dialog.buttons.push_back({s.Text("analyticsSectionTitle"),
                            "The collected data allows us to optimize the gameplay and update the game with new "
                            "enjoyable content. You can see your collected data or change your settings from the dashboard.",
                            "Open Analytics Dashboard", {}});
  dialog.privacyPolicies = {{"Ads Privacy Policy", s.Text("adsPrivacyPolicyAddress")},
                            {"Analytics Privacy Policy", s.Text("analyticsPrivacyPolicyAddress")},
                            {"Treadfire Privacy Policy", s.Text("privacyPolicyAddress")}};
  Ref<GDPR> self = this;
  // The dialog may close long after this method has returned, so the callback goes through a Ref
  // and does nothing once the controller is gone.
  consent.Show(dialog, [self] {
    if (self) self->DialogClosed();
  });
}

void GDPR::DialogClosed() {
  ConsentState state = PlatformServices::Get().consent().StateOf(ADS_PERSONALIZATION_CONSENT);
  // Whatever is not a clear Yes counts as "No", so a dialog closed with the consent still unset
  // stores "No" under both keys.
  std::string answer = state == ConsentState::Yes ? "Yes" : "No";
  // Set first and not saved on its own: the SaveToDisk inside Store follows once both keys hold
  // the answer.
  SaveSystem::SetString(kMainAnswer, answer);
  Store(kPersonalize, answer);
  Log::Info("Ads personalization answer: {}", answer);
  SceneManager::LoadScene("Main Menu");
}

void GDPR::TermsOfServiceDialogClosed() { Log::Info("Accepted Terms of Service"); }

} // namespace tf
