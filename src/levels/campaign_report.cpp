/*
 * Builds the campaign's JSON in one pass over the attempts, which fills the attempt list and adds
 * up the totals together, so the two agree. The ordered JSON type keeps keys in the order they are
 * inserted here. Writing is left to the shared report writer.
 */
#include "levels/campaign_report.h"

#include "levels/run_report.h"

namespace tf {
namespace {

using Json = nlohmann::ordered_json;

// Starting from an explicit object makes an empty map come out as {} rather than null.
Json Counts(const std::map<std::string, int32_t, std::less<>>& counts) {
  Json j = Json::object();
  for (const auto& [id, n] : counts) j[id] = n;
  return j;
}

template <class T> Json OrNull(const std::optional<T>& v) { return v ? Json(*v) : Json(nullptr); }

} // namespace

nlohmann::ordered_json CampaignReport::ToJson() const {
  Json list = Json::array();
  std::map<std::string, int32_t, std::less<>> fired;
  // Any result other than "won" counts as lost, so the two add up to the number of attempts.
  int won = 0, lost = 0;
  // Wider than a single score: three attempts of 1000000000 would already overflow 32 bits.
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
                        {"seconds", a.seconds}});
    for (const auto& [id, n] : a.attacksFired) fired[id] += n;
    (a.result == "won" ? won : lost) += 1;
    score += a.score;
  }
  Json j{{"result", result},       {"seed", seed},
         {"maxAttempts", maxAttempts}, {"untilLevel", untilLevel},
         {"highestWon", OrNull(highestWon)}, {"stuckAt", OrNull(stuckAt)}};
  // Present only when set, unlike "highestWon" and "stuckAt", which are written as null when
  // empty.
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
