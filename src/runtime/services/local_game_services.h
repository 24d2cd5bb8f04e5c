#pragma once
// The game-services stand-in: a local leaderboard kept in "leaderboard.json" in the data folder,
//   {"leaderboards": {"<id>": {"best": 1234, "reports": [{"score": 1234, "at": "2026-12-24 18:30:20"}]}}}
// (the last 20 reports, newest last), and a leaderboard screen of our own. Signing in succeeds
// unless the `leaderboardSignIn` setting is false. A file that cannot be read is kept aside as
// "leaderboard.json.bad" and a new one started, so a damaged file never stops a report.
#include <functional>

#include "runtime/services/game_services.h"
#include "runtime/services/local_clock.h"
#include "runtime/services/service_context.h"

namespace tf {

class LocalGameServices final : public GameServices {
public:
  static constexpr const char* kFileName = "leaderboard.json";
  static constexpr size_t kReportsKept = 20;
  LocalGameServices(ServiceContext context, std::function<LocalDateTime()> now);

  void SignIn(std::function<void(bool success)> done) override;
  bool IsSignedIn() const override { return signedIn_; }
  void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) override;
  void ShowLeaderboard(const std::string& leaderboardId) override;

  /// The best score stored for `leaderboardId` (none when nothing was reported).
  std::optional<int64_t> Best(const std::string& leaderboardId) const;

private:
  ServiceContext context_;
  std::function<LocalDateTime()> now_;
  bool signedIn_ = false;
};

} // namespace tf
