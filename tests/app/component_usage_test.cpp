// Every component type the game registers is used by the shipped data: some scene or template of
// assets/ names it. A type no file names is either dead or content nobody plays, so the check
// fails on it, unless it is one of the few listed below that only code places (with the reason).
// The list is kept honest too: a listed type that the data does use must leave the list.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include <nlohmann/json.hpp>

#include "runtime/core/component_type.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

/// Types that no data file names, each placed by code (or a tool's), with the reason;
/// docs/architecture.md (*Component types the data does not name*) lists them too.
const std::map<std::string, std::string>& PlacedByCode() {
  static const std::map<std::string, std::string> types{
      {"Transform", "every object's own: files write it as position, rotation and scale"},
      {"GameManagement", "the run controller's base: level scenes carry LevelManager or BossStageManagement"},
      {"BotDriver", "the autoplay bot, added to every level scene by --bot"},
      {"SaveNoticeLabel", "the save notice builds its own label"},
      {"BossHealthBar", "a boss stage builds its boss bar under its HUD at set-up"},
      {"FirstTimeHints", "a level controller builds the first-time hints under its HUD at set-up"},
      // The local stand-ins of the phone SDKs, installed by the platform services at start-up.
      {"admanegerlvl", "rewarded ads"},
      {"GDPR", "the consent controller of the \"gdbr\" scene"},
      {"ConsentDialogView", "the consent dialog"},
      {"SponsorCard", "the stand-in ad's card"},
      {"leadermaneger", "the leaderboard"},
      {"LeaderboardScreen", "the leaderboard's screen"},
      {"InAppReviewManager", "the review prompt"},
      {"ReviewCard", "the review prompt's card"},
      {"HaldenNotifications", "daily reminders"},
      {"servicescheker", "the start-up check"},
      {"PrivacyPage", "the in-game privacy policy page, opened over the scene"},
      // Developer tools (src/dev): the sandbox scene and the recorded-frame viewer build in code.
      {"SandboxDrift", "sandbox"},
      {"SandboxLabels", "sandbox"},
      {"SandboxOrbit", "sandbox"},
      {"SandboxOverlay", "sandbox"},
      {"SandboxSpinner", "sandbox"},
      {"SandboxUiController", "sandbox"},
      {"SandboxWave", "sandbox"},
      {"RecordedCanvas", "recorded-frame viewer"},
      {"RecordedDraws", "recorded-frame viewer"},
  };
  return types;
}

/// The component types named under "components" anywhere in `node` ("Type#label" counts as Type).
void CollectTypes(const nlohmann::json& node, std::set<std::string>& out) {
  if (node.is_object()) {
    for (auto it = node.begin(); it != node.end(); ++it) {
      if (it.key() == "components" && it.value().is_object())
        for (auto c = it.value().begin(); c != it.value().end(); ++c) out.insert(c.key().substr(0, c.key().find('#')));
      CollectTypes(it.value(), out);
    }
  } else if (node.is_array()) {
    for (const nlohmann::json& v : node) CollectTypes(v, out);
  }
}

std::set<std::string> TypesInShippedData() {
  std::set<std::string> used;
  for (const char* folder : {"scenes", "templates"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(ShippedAssets() / folder)) {
      if (entry.path().extension() != ".json") continue;
      std::ifstream in(entry.path());
      CollectTypes(nlohmann::json::parse(in), used);
    }
  return used;
}

TEST(ComponentUsage, EveryRegisteredTypeIsUsedByTheShippedData) {
  const std::set<std::string> used = TypesInShippedData();
  ASSERT_FALSE(used.empty());
  std::set<std::string> unused, listedButUsed;
  for (const auto& [name, type] : ComponentRegistry::All()) {
    const bool listed = PlacedByCode().contains(name);
    if (!used.contains(name) && !listed) unused.insert(name);
    if (used.contains(name) && listed) listedButUsed.insert(name);
  }
  std::string report;
  for (const std::string& name : unused) report += " " + name;
  EXPECT_TRUE(unused.empty()) << "registered, but no shipped scene or template uses:" << report;
  report.clear();
  for (const std::string& name : listedButUsed) report += " " + name;
  EXPECT_TRUE(listedButUsed.empty()) << "listed as placed by code, but the data uses them (take them off the list):" << report;
  for (const auto& [name, why] : PlacedByCode())
    EXPECT_TRUE(ComponentRegistry::Find(name)) << name << " is listed but not registered (" << why << ")";
}

} // namespace
} // namespace tf::test
