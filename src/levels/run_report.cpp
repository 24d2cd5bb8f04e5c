/*
 * Builds the summary of a run in three stages: CollectRunReport reads the engine and whichever
 * managers exist, ToJson turns the facts into ordered JSON, and WriteReportFile puts it on disk. A
 * source that is absent leaves its fields at their defaults, so a report can be taken at any
 * moment of a run. Collect while the engine and its scene are still alive, because the facts are
 * read from live objects.
 */
#include "levels/run_report.h"

#include "levels/bot_driver.h"
#include "levels/script_player.h"
#include <fstream>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "levelrun/boss_stage_management.h"
#include "levelrun/game_management.h"
#include "runtime/core/engine.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf {

nlohmann::ordered_json RunReport::ToJson() const {
  // Started as objects so that a run without attacks or pickups writes {} and not null.
  nlohmann::ordered_json fired = nlohmann::ordered_json::object(), collected = nlohmann::ordered_json::object();
  for (const auto& [id, n] : attacksFired) fired[id] = n;
  for (const auto& [kind, n] : pickups) collected[kind] = n;
  nlohmann::ordered_json j{{"level", level},     {"result", result},     {"score", score},
                           {"coins", coins},     {"kills", kills},       {"ads", ads},
                           {"frames", frames},   {"seconds", seconds},   {"attacksFired", fired},
                           {"pickups", collected}, {"gems", gems},       {"spawned", nlohmann::ordered_json(spawned)},
                           {"tankFeatures", tankFeatures}, {"scene", scene}};
  if (script) j["script"] = *script;
  if (botSkill) {
    // A measurement that never happened becomes null, which keeps it apart from a measured 0.
    auto orNull = [](const std::optional<float>& v) { return v ? nlohmann::ordered_json(*v) : nlohmann::ordered_json(nullptr); };
    j["botSkill"] = *botSkill;
    j["fingerTopSpeed"] = fingerTopSpeed;
    j["fastestReaction"] = orNull(fastestReaction);
    j["shortestAttackBreak"] = orNull(shortestAttackBreak);
  }
  if (boss) {
    auto time = [](const std::optional<double>& t) { return t ? nlohmann::ordered_json(*t) : nlohmann::ordered_json(nullptr); };
    nlohmann::ordered_json granted = nlohmann::ordered_json::object();
    for (const auto& [id, n] : boss->granted) granted[id] = n;
    j["boss"] = {{"defeatedAt", time(boss->defeatedAt)}, {"castleFallenAt", time(boss->castleFallenAt)}, {"granted", granted}};
  }
  return j;
}

RunReport CollectRunReport(const Engine& engine, long frames) {
  RunReport r;
  r.frames = frames;
  r.seconds = engine.time();
  r.scene = engine.activeScene().name();
  if (const ScriptPlayer* player = engine.Get<ScriptPlayer>()) r.script = player->status();
  // An open store supplies level and coins. Without one the level stays 0 and the coins come from
  // GameManagement, if there is one.
  bool store = SaveSystem::loaded();
  if (store) {
    r.level = SerializationManagement::AbsLoadedLevel();
    r.coins = SerializationManagement::Coins();
  }
  if (GameManagement* gm = GameManagement::Instance()) {
    r.score = gm->score.Value();
    r.kills = gm->kills;
    r.ads = gm->adRepairs;
    r.attacksFired = gm->tally.attacksFired;
    r.pickups = gm->tally.pickups;
    r.gems = gm->tally.gems;
    r.spawned = gm->tally.spawned;
    r.tankFeatures = gm->tally.tankFeatures;
    if (!store) r.coins = gm->coins.Value();
    // A win is tested first, so a run that is both won and over reports "won". With neither flag
    // set the default "running" stands.
    if (gm->won) r.result = "won";
    else if (gm->runOver) r.result = "lost";
  }
  if (const BotDriver* bot = engine.FindFirst<BotDriver>()) {
    r.botSkill = std::string(bot->skill.name);
    r.fingerTopSpeed = bot->fingerTopSpeed();
    r.fastestReaction = bot->fastestReaction();
    r.shortestAttackBreak = bot->shortestAttackBreak();
  }
  if (const BossStageManagement* stage = BossStageManagement::Current()) {
    BossReport b{stage->bossDefeatedAt, stage->castleFallenAt, {}};
    // The stage counts grants by index into countersUI, while the report wants attack ids. Indexes
    // outside that list are dropped, and += adds up counters that share an attack id: 2 and 1
    // become 3.
    for (const auto& [index, n] : stage->granted)
      if (index >= 0 && size_t(index) < stage->countersUI.size()) b.granted[stage->countersUI[size_t(index)].attackID] += n;
    r.boss = b;
  }
  return r;
}

void WriteReportFile(const std::filesystem::path& path, const nlohmann::ordered_json& json, std::string_view what) {
  // A failure to create the folder is not raised here; it shows when the file below cannot be
  // opened, so the caller gets one kind of error. Existing folders are no error.
  std::error_code ec;
  if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path(), ec);
  // Replaces an earlier report at this path; binary mode keeps the line ends as '\n' on every
  // platform.
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) throw std::runtime_error(fmt::format("cannot write the {} '{}': the file cannot be opened", what, path.string()));
  out << json.dump(2) << '\n';
  if (!out) throw std::runtime_error(fmt::format("cannot write the {} '{}': writing failed", what, path.string()));
}

void WriteRunReport(const std::filesystem::path& path, const RunReport& report) { WriteReportFile(path, report.ToJson(), "run report"); }

} // namespace tf
