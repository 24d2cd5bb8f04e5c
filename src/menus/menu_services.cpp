#include "menus/menu_services.h"

#include "runtime/core/log.h"

namespace tf {

MenuServiceHooks& MenuServices::Hooks() {
  static MenuServiceHooks hooks;
  return hooks;
}

void MenuServices::Install(MenuServiceHooks hooks) { Hooks() = std::move(hooks); }

void MenuServices::ShowRewardedCoinsAd() {
  if (Hooks().showRewardedCoinsAd) return Hooks().showRewardedCoinsAd();
  Log::Info("Rewarded coins ad: no rewarded-ad service in this build, so the button does nothing");
}

void MenuServices::ShowConsentDialog() {
  if (Hooks().showConsentDialog) return Hooks().showConsentDialog();
  Log::Info("Consent dialog: no consent service in this build, so the button does nothing");
}

std::string MenuServices::PrivacyPolicyAddress() {
  if (Hooks().privacyPolicyAddress) {
    std::string address = Hooks().privacyPolicyAddress();
    if (!address.empty()) return address;
  }
  return kDefaultPrivacyPolicyUrl;
}

} // namespace tf
