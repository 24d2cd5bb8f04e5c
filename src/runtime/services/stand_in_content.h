#pragma once
// What the stand-ins show on screen that belongs to the game and not to the runtime: the sponsor
// card's headline, pitch and the picture that rolls along its road, and the review prompt's
// question. The game gives them in PlatformServicesConfig (src/platform/stand_in_content.h); the
// defaults here are words of no particular game.
#include <functional>
#include <string>

namespace tf {

class Transform;
class UiRect;

struct StandInContent {
  /// On the sponsor card's banner, and under it (may hold '\n').
  std::string sponsorHeadline = "SPONSORED CONTENT";
  std::string sponsorPitch;
  /// Builds the picture that rolls along the card's road under `road` (a UI object, about 210 x
  /// 170 canvas units, drawn facing right) and returns its root; null: the road stays empty.
  std::function<UiRect*(Transform& road)> sponsorPicture;
  /// The review prompt's heading.
  std::string reviewQuestion = "Enjoying the game?";
};

} // namespace tf
