#pragma once
// The leaderboard screen of the game-services stand-in: the best total score and the latest
// reports, over everything else until "Close Leaderboard" is pressed (or the back key).
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/ui/back_key_overlay.h"

namespace tf {

class LeaderboardScreen final : public Component, public BackKeyOverlay {
  TF_COMPONENT(LeaderboardScreen)
public:
  template <class F> static void Fields(F& f) { f.Method("Close", &LeaderboardScreen::Close); }

  struct Entry {
    int64_t score = 0;
    std::string at;  // local date and time of the report
  };
  /// Opens the screen on a new persistent canvas; `reports` newest last.
  static LeaderboardScreen* Open(const std::string& title, std::optional<int64_t> best, const std::vector<Entry>& reports);
  void Close();
  void Update() override;
};

} // namespace tf
