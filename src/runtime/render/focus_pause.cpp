/*
 * Holds the engine's time scale at 0 between FocusLost and FocusGained, with BeforeFrame
 * reapplying the hold whenever it is called.
 */
#include "runtime/render/focus_pause.h"

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace tf {

void FocusPause::FocusLost(Engine& engine) {
  // A repeated loss would otherwise save the held 0 as the scale to restore.
  if (background_) return;
  background_ = true;
  saved_ = engine.timeScale();
  engine.SetTimeScale(0);
  Log::Info("Window in the background: paused");
}

void FocusPause::FocusGained(Engine& engine) {
  if (!background_) return;
  BeforeFrame(engine);  // pick up a scale the game set meanwhile
  background_ = false;
  engine.SetTimeScale(saved_);
  Log::Info("Window in front again: resumed");
}

void FocusPause::BeforeFrame(Engine& engine) {
  if (!background_) return;
  // Nonzero here means the scale was changed since the hold.
  if (engine.timeScale() != 0) saved_ = engine.timeScale();
  engine.SetTimeScale(0);
}

} // namespace tf
