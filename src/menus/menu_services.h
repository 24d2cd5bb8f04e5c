#pragma once
// What the menus ask of the platform services: a rewarded ad that pays coins, the ad-consent
// dialog, and the privacy-policy address. The services install the real operations
// (`MenuServices::Install`); until they do, the ad and the dialog only log that nothing happens,
// so a menu button is never silently dead.
#include <functional>
#include <string>

namespace tf {

struct MenuServiceHooks {
  /// Shows the rewarded ad that pays 200 coins; the ad routine refreshes the menu's coins itself.
  std::function<void()> showRewardedCoinsAd;
  /// Opens the ad-consent dialog again.
  std::function<void()> showConsentDialog;
  /// The privacy-policy address; empty: the built-in default.
  std::function<std::string()> privacyPolicyAddress;
};

class MenuServices {
public:
  /// The address used while no settings provide one.
  static constexpr const char* kDefaultPrivacyPolicyUrl = "https://treadfire.example/privacy";

  /// Replaces the hooks (any of them may be empty: that operation falls back to its default).
  static void Install(MenuServiceHooks hooks);
  static void ShowRewardedCoinsAd();
  static void ShowConsentDialog();
  static std::string PrivacyPolicyAddress();

private:
  static MenuServiceHooks& Hooks();
};

} // namespace tf
