#pragma once
// A screen over the game that answers the back key itself (a leaderboard, a review card, the
// privacy page): while one is shown the scene's own controllers leave the back key to it, so that
// one press closes the overlay and does not also pause the level or ask to leave the game.
namespace tf {

class BackKeyOverlay {
public:
  virtual ~BackKeyOverlay() = default;
};

/// The back key went down in this frame and no BackKeyOverlay is shown to take it: the scene's
/// controllers read the back key through this.
bool SceneBackKeyDown();

} // namespace tf
