#pragma once
// What the run loops (headless and window) call around every engine frame when a run is recorded
// or played back. An engine system, so that the loops find it with engine.Get<FrameHooks>().
#include "runtime/core/engine_system.h"

namespace tf {

class Engine;

class FrameHooks : public EngineSystem {
public:
  /// Before engine.Frame: returns the seconds the frame runs (a playback returns the recorded
  /// ones, a recording keeps `seconds`).
  virtual float BeforeFrame(Engine& engine, float seconds) = 0;
  /// After engine.Frame.
  virtual void AfterFrame(Engine& engine) = 0;
  /// False ends the run before its next frame (a playback at its last frame or at a desync).
  virtual bool wantsMoreFrames() const { return true; }
  /// The window came back to the front between frames (the run pauses, as a phone game does).
  virtual void ReturnedToFront() {}
  /// True while a recording plays: the window's focus changes are not the game's then.
  virtual bool playsBack() const { return false; }
};

} // namespace tf
