#pragma once
// What the menus ask of the platform services: a rewarded ad that pays coins, the ad-consent
// dialog, and the privacy-policy address. By default they go to the service controllers (the ads
// controller, the consent controller, the "privacyPolicyAddress" setting); a run without those
// controllers only logs that nothing happens, so a menu button is never silently dead. Install
// replaces any of them (tests, other platforms).
#include <functional>
#include <string>

namespace tf {

struct MenuServiceHooks {
  /// Shows the rewarded ad that pays 200 coins; the ad routine refreshes the menu's coins itself.
  std::function<void()> showRewardedCoinsAd;
  /// Opens the ad-consent dialog again.
  std::function<void()> showConsentDialog;
  /// The privacy-policy address; empty: the settings' "privacyPolicyAddress".
  std::function<std::string()> privacyPolicyAddress;
};

class MenuServices {
public:
  /// Replaces the hooks (any of them may be empty: that operation falls back to its default).
  static void Install(MenuServiceHooks hooks);
  static void ShowRewardedCoinsAd();
  static void ShowConsentDialog();
  /// The configured privacy-policy address; empty when none is configured (the policy shipped
  /// with the game is shown then).
  static std::string PrivacyPolicyAddress();

private:
  static MenuServiceHooks& Hooks();
};

} // namespace tf
