/*
 * Connects the game to the leaderboard of the game services. The static functions are the entry
 * points and go through current(), so callers need no reference to the component. Reporting a
 * score gives up when signed out, whereas showing the board signs in first and continues in the
 * callback.
 */
#include "platform/leadermaneger.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/services/platform_services.h"

namespace tf {

TF_REGISTER_COMPONENT(leadermaneger)
TF_REGISTER_COMPONENT(showleaderboerd)

OnePerRun<leadermaneger> leadermaneger::live_;

leadermaneger* leadermaneger::current() { return live_.Get(); }

void leadermaneger::OnCreate() {
  if (!live_.Claim(*this)) return;
  // The setting only fills an empty field; an identifier that is already set wins.
  if (leaderBoardandroid.empty()) leaderBoardandroid = PlatformServices::Get().settings().Text("leaderboardId");
}

void leadermaneger::Start() {
  // Keeps a copy that lost the claim from starting a second sign-in.
  if (!live_.IsLive(*this)) return;
  PlatformServices::Get().gameServices().SignIn([](bool success) {
    Log::Info(success ? "Authentication successful" : "Authentication failed");
  });
}

void leadermaneger::leaderboardscoreer(int64_t score) {
  if (leadermaneger* c = current()) c->addScoreLeaderBoard(score);
}

void leadermaneger::addScoreLeaderBoard(int64_t score) {
  GameServices& games = PlatformServices::Get().gameServices();
  if (!games.IsSignedIn()) {
    Log::Info("Score {} not reported: not signed in", score);
    return;
  }
  games.ReportScore(score, leaderBoardandroid, [](bool success) { Log::Info(success ? "Update done" : "Update Score Fail"); });
}

void leadermaneger::showleaderboard() {
  GameServices& games = PlatformServices::Get().gameServices();
  if (games.IsSignedIn()) {
    if (leadermaneger* c = current()) c->OnShowLeaderBoard();
    return;
  }
  games.SignIn([](bool success) {
    if (!success) {
      Log::Info("Authentication failed");
      return;
    }
    // The controller is looked up when the answer arrives, not captured beforehand, because it may
    // have gone while sign-in was running.
    if (leadermaneger* c = current()) c->OnShowLeaderBoard();
  });
}

void leadermaneger::OnShowLeaderBoard() { PlatformServices::Get().gameServices().ShowLeaderboard(leaderBoardandroid); }

} // namespace tf
