// Treadfire's own service settings: the ad units of its rewarded ads, its leaderboard, the texts
// of its daily reminders and the pages its consent dialog and main menu link to. The runtime's
// settings (connectivity, consent rules, the ads' timing, the clock, ...) are its own; the keys
// and defaults of both are listed in docs/services.md.
#include "runtime/services/service_settings.h"

namespace tf {
namespace {

[[maybe_unused]] const bool declared = [] {
  ServiceSettings::Declare({
      {"adsPrivacyPolicyAddress", SettingKind::Address, "",
       "privacy policy of the ads provider (consent dialog); empty: the policy shipped with the game"},
      {"analyticsPrivacyPolicyAddress", SettingKind::Address, "",
       "privacy policy of the analytics provider (consent dialog); empty: the policy shipped with the game"},
      {"privacyPolicyAddress", SettingKind::Address, "",
       "the game's own privacy policy (consent dialog and main menu); empty: the policy shipped with the game"},
      {"analyticsSectionTitle", SettingKind::Text, "Game Analytics", "title of the consent dialog's analytics section"},
      {"rewardedCoinsAdUnit", SettingKind::Text, "treadfire-rewarded-coins", "ad unit of the main menu's coins ad"},
      {"rewardedRepairAdUnit", SettingKind::Text, "treadfire-rewarded-repair", "ad unit of the repair ad"},
      {"leaderboardId", SettingKind::Text, "treadfire_total_score", "leaderboard of the total score"},
      {"reminderTitle", SettingKind::Text, "Treadfire", "title of the daily reminders"},
      {"reminderText", SettingKind::Text, "Your tank is fuelled and waiting. Roll out!", "text of the daily reminders"},
  });
  return true;
}();

} // namespace
} // namespace tf
