/*
 * Routes each menu request to the first provider available: an installed hook, then the platform
 * service, and finally a log line or an empty address.
 */
#include "menus/menu_services.h"

#include "runtime/core/log.h"
#include "runtime/services/platform_services.h"
#include "platform/admanegerlvl.h"
#include "platform/gdpr.h"

namespace tf {

MenuServiceHooks& MenuServices::Hooks() {
  // Built on first use, so Install works even when called during static initialisation of another
  // source file.
  static MenuServiceHooks hooks;
  return hooks;
}

void MenuServices::Install(MenuServiceHooks hooks) { Hooks() = std::move(hooks); }

void MenuServices::ShowRewardedCoinsAd() {
  if (Hooks().showRewardedCoinsAd) return Hooks().showRewardedCoinsAd();
  if (admanegerlvl::current()) return admanegerlvl::showrewarded();
  Log::Info("Rewarded coins ad: no rewarded-ad service in this run, so the button does nothing");
}

void MenuServices::ShowConsentDialog() {
  if (Hooks().showConsentDialog) return Hooks().showConsentDialog();
  if (GDPR* consent = GDPR::GetInstance()) return consent->ShowGDPRConsentDialog();
  Log::Info("Consent dialog: no consent service in this run, so the button does nothing");
}

std::string MenuServices::PrivacyPolicyAddress() {
  if (Hooks().privacyPolicyAddress) {
    std::string address = Hooks().privacyPolicyAddress();
    // An empty answer from the hook counts as no answer and falls through to the setting, so a
    // hook cannot blank out a configured address.
    if (!address.empty()) return address;
  }
  if (const PlatformServices* services = PlatformServices::Find()) return services->settings().Text("privacyPolicyAddress");
  return {};
}

} // namespace tf
