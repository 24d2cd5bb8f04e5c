#pragma once
// `leadermaneger`: signs the player in to the game services on its first frame, submits the total
// score after each won level and shows the leaderboard (signing in first when needed). The first
// copy becomes `current()` and survives scene loads; a later copy destroys itself. A score
// reported while signed out is dropped (logged), without a sign-in attempt.
//
// `showleaderboerd`: the menu button's component; `displayleader()` opens the leaderboard.
#include <cstdint>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/one_per_run.h"
#include "runtime/core/ref.h"

namespace tf {

class leadermaneger final : public Component {
  TF_COMPONENT(leadermaneger)
public:
  template <class F> static void Fields(F& f) { f.Field("leaderBoardandroid", &leadermaneger::leaderBoardandroid); }

  /// The leaderboard's identifier; empty: the `leaderboardId` setting.
  std::string leaderBoardandroid;

  static leadermaneger* current();
  /// Submits `score` through the live controller (nothing without one).
  static void leaderboardscoreer(int64_t score);
  /// Shows the leaderboard, signing in first when needed.
  static void showleaderboard();

  void OnShowLeaderBoard();
  void addScoreLeaderBoard(int64_t score);

  void OnCreate() override;
  void Start() override;

private:
  static OnePerRun<leadermaneger> live_;
};

class showleaderboerd final : public Component {
  TF_COMPONENT(showleaderboerd)
public:
  template <class F> static void Fields(F& f) { f.Method("displayleader", &showleaderboerd::displayleader); }
  void displayleader() { leadermaneger::showleaderboard(); }
};

} // namespace tf
