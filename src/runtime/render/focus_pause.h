#pragma once
// Pause on focus loss for the window build: while the window is in the background the engine's
// time scale is held at 0; on return the scale the game had is restored. If game code sets the
// scale while in the background (a pause menu), that value is what comes back.
namespace tf {

class Engine;

class FocusPause {
public:
  void FocusLost(Engine& engine);
  void FocusGained(Engine& engine);
  /// Before each frame: keeps the scale at 0 while in the background.
  void BeforeFrame(Engine& engine);
  bool inBackground() const { return background_; }

private:
  bool background_ = false;
  float saved_ = 1;
};

} // namespace tf
