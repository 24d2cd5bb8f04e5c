/*
 * Turns the campaign's record into ordered JSON, whose keys keep the order in which they are
 * added. One pass over the attempts builds both their list and the totals. The shop tables come
 * from SerializationManagement at the time of writing, not from the report.
 */
#include "levels/campaign_report.h"

#include <nlohmann/json.hpp>

#include "levels/run_report.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

using Json = nlohmann::ordered_json;

Json Counts(const std::map<std::string, int32_t, std::less<>>& counts) {
  Json j = Json::object();
  for (const auto& [id, n] : counts) j[id] = n;
  return j;
}

// Keeps the key with a null value, so a reader can tell "none" from a real 0.
template <class T> Json OrNull(const std::optional<T>& v) { return v ? Json(*v) : Json(nullptr); }

} // namespace

nlohmann::ordered_json CampaignReport::ToJson() const {
  Json list = Json::array();
  std::map<std::string, int32_t, std::less<>> fired;
  int won = 0, lost = 0;
  // Wider than the 32-bit score of one attempt, so that the sum over a long campaign has room.
  long long score = 0;
  for (const CampaignAttempt& a : attempts) {
    list.push_back(Json{{"level", a.level},
                        {"result", a.result},
                        {"score", a.score},
                        {"coinsBefore", a.coinsBefore},
                        {"coinsAfter", a.coinsAfter},
                        {"tank", a.tank},
                        {"upgradeLevel", a.upgradeLevel},
                        {"attacksFired", Counts(a.attacksFired)},
                        {"seconds", a.seconds},
                        {"deaths", a.deaths}});
    // A missing name starts at 0, so attempts with 1 and 2 shots of the same attack add up to 3.
    for (const auto& [id, n] : a.attacksFired) fired[id] += n;
    (a.result == "won" ? won : lost) += 1;
    score += a.score;
  }
  Json j{{"result", result},       {"seed", seed},
         {"maxAttempts", maxAttempts}, {"untilLevel", untilLevel},
         {"highestWon", OrNull(highestWon)}, {"stuckAt", OrNull(stuckAt)}};
  j["botSkill"] = botSkill;
  j["noRepairs"] = noRepairs;
  j["fingerTopSpeed"] = fingerTopSpeed;
  j["fastestReaction"] = OrNull(fastestReaction);
  j["shortestAttackBreak"] = OrNull(shortestAttackBreak);
  // The prices the coins are measured against: each tank's price and group, and the level at which
  // each group unlocks.
  Json prices = Json::array(), groups = Json::array(), unlocks = Json::array();
  for (int i = 0; i < int(SerializationManagement::tanksPrices.size()); ++i) {
    prices.push_back(SerializationManagement::tanksPrices[size_t(i)]);
    groups.push_back(SerializationManagement::TankGroup(i));
  }
  // Pushes the first level at which each further group opens. If levels 0 to 9 give group 0 and
  // level 10 gives group 1, level 0 is pushed at size 0, levels 1 to 9 are passed over, and level
  // 10 is pushed at size 1: [0, 10]. One level adds at most one entry, so the positions match the
  // groups only while groups open one at a time.
  for (int level = 0; level < SerializationManagement::LevelsCount(); ++level)
    if (int(unlocks.size()) <= SerializationManagement::UnlockedTankGroup(level)) unlocks.push_back(level);
  j["shop"] = Json{{"tankPrices", prices}, {"tankGroups", groups}, {"groupUnlockLevels", unlocks}};
  // Unlike the optional values above, this key is left out when it has no value.
  if (error) j["error"] = *error;
  j["attempts"] = std::move(list);
  j["totals"] = Json{{"attempts", attempts.size()}, {"won", won},     {"lost", lost},     {"score", score},
                     {"attacksFired", Counts(fired)}, {"seconds", seconds}, {"frames", frames}};
  return j;
}

void WriteCampaignReport(const std::filesystem::path& path, const CampaignReport& report) {
  WriteReportFile(path, report.ToJson(), "campaign report");
}

} // namespace tf
