#pragma once
// The campaign bot: plays the game from the menus as a player would, through the real scenes and
// buttons (every step is a tap of a shown control, steady_tap.h), until the goal level is won or
// one level has failed `maxAttempts` times. Main menu: Play. Level selector: the current (highest
// unlocked) level. Tank selector: spends by the policy of campaign_policy.h, chooses its tank and
// starts. Level: the autoplay bot plays (the level-run system adds it); when the run is over it
// taps NEXT LEVEL / TRY AGAIN, or MENU when a tank or an upgrade has become affordable.
//
// It records every attempt and rewrites the report after each one (campaign_report.h), and asks
// the engine to quit when the campaign ends.
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "levels/campaign_report.h"
#include "levels/steady_tap.h"
#include "runtime/core/engine_system.h"
#include "runtime/core/ref.h"

namespace tf {

class GameManagement;

struct CampaignOptions {
  uint64_t seed = 0;              // only recorded in the report
  int maxAttempts = 10;           // attempts of one level before the campaign stops
  int untilLevel = 39;            // absolute level whose win ends the campaign
  std::string botSkill = "expert";  // how the level bot plays (bot_skill.h); recorded in the report
  bool noRepairs = false;         // the level bot takes no repair: an attempt ends at the first death
  std::optional<std::filesystem::path> report;
};

class CampaignBot final : public EngineSystem {
public:
  /// Exit codes of a campaign run.
  static constexpr int kExitWon = 0, kExitStuck = 3, kExitFailed = 4;
  /// Frames a control may take to appear (menus fade, panels open) before the bot gives up.
  static constexpr long kTapWaitFrames = 600;
  /// Frames (game time at 60 per second) one scene or one attempt may last before the bot gives
  /// up: a level runs about two minutes, a boss stage a few.
  static constexpr long kStallFrames = 60L * 60 * 20;

  explicit CampaignBot(CampaignOptions options);
  void OnEndOfFrame() override;

  const CampaignReport& report() const { return report_; }
  bool over() const { return report_.result != "running"; }
  int ExitCode() const;
  /// Writes the report when one was asked for; false (logged) when it could not be written.
  bool WriteReport();

  static CampaignBot* Current();

private:
  void OnScene(const std::string& scene);
  void BeginAttempt(GameManagement& gm);
  /// Gives the level's bot the campaign's repair policy; false while the bot is not there yet.
  bool SetUpLevelBot();
  void EndAttempt(GameManagement& gm);
  /// Folds the finger measurements of the level's bot into the report.
  void NoteBotMeasurements();
  void TapNext();
  void Finish(std::string result);
  void Fail(std::string what);

  CampaignOptions options_;
  CampaignReport report_;
  std::string scene_;                 // the scene the plan was made for
  Ref<GameManagement> level_;         // the level run being played
  bool attemptOpen_ = false;
  bool botSet_ = false;  // the level bot of this attempt has the campaign's repair policy
  CampaignAttempt attempt_;
  double attemptStart_ = 0;           // engine seconds
  bool tankDown_ = false;             // the tank of this attempt is dead (a repair may bring it back)
  std::map<int, int> failures_;       // absolute level -> lost attempts
  std::vector<std::string> taps_;     // what to tap next in this scene, in order
  SteadyTap tap_;
  long idleFrames_ = 0;               // frames since the last tap or scene change
  long framesToQuit_ = -1;
};

} // namespace tf
