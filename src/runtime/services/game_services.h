#pragma once
// The game-services SDK's role: the local player's sign-in, score reports to a leaderboard, and
// the leaderboard screen. Callbacks run on the main thread.
#include <cstdint>
#include <functional>
#include <string>

namespace tf {

class GameServices {
public:
  virtual ~GameServices() = default;
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  virtual bool IsSignedIn() const = 0;
  virtual void ReportScore(int64_t score, const std::string& leaderboardId, std::function<void(bool success)> done) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboardId) = 0;
};

} // namespace tf
