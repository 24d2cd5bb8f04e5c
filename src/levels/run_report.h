#pragma once
// The JSON summary of a run that `--report FILE` writes at exit:
//   {"level": 0, "result": "won", "score": 1234, "coins": 560, "kills": 42, "ads": 1,
//    "frames": 5600, "seconds": 93.3, "attacksFired": {"Fire Attack": 2}, "pickups": {"heal": 1},
//    "gems": 35, "spawned": {"enemy_light": 40, "mine": 6}, "tankFeatures": ["secondGun2"],
//    "scene": "Level 0", "script": "passed"}
// "result" is "won", "lost" (the repair offer expired or was declined) or "running"; "coins" is
// the coins total (the save's "Gold"); "ads" the times the repair ad revived the run; "seconds"
// is game time (scaled); "attacksFired" counts the
// special attacks that went off by attack id, "pickups" the pickups collected by kind, "gems" the
// gems flown out of destroyed enemies, "spawned" what the level's generators brought in, by
// template name (and the homing missiles towers fired), "tankFeatures" the gun features of the
// run's tank (TankFeatureNames: "secondGun2", "metalBall", "blades3", "field", "supporters2"; empty
// for a tank without any); "scene" the active scene at exit; "script" (only with --script) "passed",
// "running" or the failing step's message.
// With the bot: "botSkill" (its profile), "fingerTopSpeed" (its fastest finger move, world units a
// second), "fastestReaction" (seconds from an enemy bullet's or body's first sight on the screen to
// the first finger move decided on it) and "shortestAttackBreak" (seconds off the tank to tap an
// attack); the last two are null when nothing happened.
// A boss stage adds "boss": {"defeatedAt": s or null, "castleFallenAt": s or null,
// "granted": {"<attack id>": n, ...}} (game seconds; what the win granted).
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the names only; the .cpp files that build or read values include json.hpp

namespace tf {

class Engine;

/// The facts of a boss stage.
struct BossReport {
  std::optional<double> defeatedAt;       // game seconds when the boss was gone
  std::optional<double> castleFallenAt;   // game seconds when the castle fell
  std::map<std::string, int32_t> granted;  // attack id -> charges granted by the win
};

struct RunReport {
  int32_t level = 0;
  std::string result = "running";
  int32_t score = 0;
  int32_t coins = 0;
  int32_t kills = 0;
  int32_t ads = 0;
  long frames = 0;
  double seconds = 0;
  std::map<std::string, int32_t, std::less<>> attacksFired;
  std::map<std::string, int32_t, std::less<>> pickups;
  int32_t gems = 0;
  std::string scene;
  std::optional<std::string> script;
  std::optional<BossReport> boss;  // boss stages only
  std::map<std::string, int32_t, std::less<>> spawned;
  std::vector<std::string> tankFeatures;  // the gun features of the run's tank ("secondGun2", …)
  /// The autoplay bot's profile and measurements, when it played (bot_driver.h).
  std::optional<std::string> botSkill;
  float fingerTopSpeed = 0;
  std::optional<float> fastestReaction;
  std::optional<float> shortestAttackBreak;

  nlohmann::ordered_json ToJson() const;
};

/// The facts of the run in `engine` after `frames` frames: from the level controller when a
/// level is loaded, else from the save store (level and coins).
RunReport CollectRunReport(const Engine& engine, long frames);
/// Writes `report` as JSON to `path` (creating its folder). Throws std::runtime_error naming the
/// path when the file cannot be written.
void WriteRunReport(const std::filesystem::path& path, const RunReport& report);
/// Writes `json` (indented) to `path`, creating its folder; the error names `what` ("run report")
/// and the path.
void WriteReportFile(const std::filesystem::path& path, const nlohmann::ordered_json& json, std::string_view what);

} // namespace tf
