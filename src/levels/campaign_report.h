#pragma once
// The JSON report of a campaign (`treadfire --campaign --bot --report R`), rewritten after every
// attempt so that a long run shows its progress and loses nothing:
//   {"result": "won", "seed": 1, "maxAttempts": 10, "untilLevel": 39, "highestWon": 39,
//    "stuckAt": null, "attempts": [{"level": 0, "result": "won", "score": 1234, "coinsBefore": 0,
//    "coinsAfter": 560, "tank": 0, "upgradeLevel": 0, "attacksFired": {"Fire Attack": 1},
//    "seconds": 93.3, "deaths": [40.2]}, ...],
//    "botSkill": "expert", "noRepairs": false, "fingerTopSpeed": 700.5, "fastestReaction": 0.0,
//    "shortestAttackBreak": 0.05, "shop": {"tankPrices": [0, 1000, ...], "tankGroups": [0, 0, ...],
//    "groupUnlockLevels": [0, 10, 20, 30]},
//    "totals": {"attempts": 45, "won": 40, "lost": 5, "score": ..., "attacksFired": {...},
//    "seconds": 4100.5, "frames": 250000}}
// "result": "won" (the goal level was won), "stuck" (one level failed maxAttempts times),
// "failed" (the bot could not go on: "error" says why) or "running". "level" is absolute (0 ...
// 39); "tank" the tank index and "upgradeLevel" its stored level (0 ... 10) when the attempt
// began; "seconds" game time, "deaths" the game seconds into the attempt at which the tank died.
// "botSkill" is the level bot's profile (bot_skill.h), "fingerTopSpeed" its fastest finger move
// (world units per real second), "fastestReaction" the shortest time (real seconds) from an enemy
// bullet's or body's first sight on the screen to the first finger move decided on a view that
// held it, "shortestAttackBreak" the shortest time the finger was off the tank to tap an attack
// (null when none happened). "totals"."seconds" and "frames" cover the whole run, menus included.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the names only; the .cpp files that build or read values include json.hpp

namespace tf {

struct CampaignAttempt {
  int32_t level = 0;
  std::string result;  // "won" or "lost"
  int32_t score = 0;
  int32_t coinsBefore = 0;
  int32_t coinsAfter = 0;
  int32_t tank = 0;
  int32_t upgradeLevel = 0;
  std::map<std::string, int32_t, std::less<>> attacksFired;
  double seconds = 0;
  std::vector<double> deaths;  // game seconds into the attempt at which the tank died
};

struct CampaignReport {
  std::string result = "running";
  uint64_t seed = 0;
  int maxAttempts = 10;
  int untilLevel = 39;
  std::string botSkill = "expert";
  bool noRepairs = false;
  float fingerTopSpeed = 0;                    // world units per second, the fastest finger move
  std::optional<float> fastestReaction;        // seconds from a threat's first sight to the first move on it
  std::optional<float> shortestAttackBreak;    // seconds the finger was off the tank to tap an attack
  std::optional<int32_t> highestWon;
  std::optional<int32_t> stuckAt;
  std::optional<std::string> error;
  std::vector<CampaignAttempt> attempts;
  double seconds = 0;  // game seconds of the whole run
  long frames = 0;

  nlohmann::ordered_json ToJson() const;
};

/// Writes `report` to `path` (creating its folder). Throws std::runtime_error naming the path
/// when the file cannot be written.
void WriteCampaignReport(const std::filesystem::path& path, const CampaignReport& report);

} // namespace tf
