/*
 * Counts vibration requests and passes them to the installed backend, all through one shared
 * state.
 */
#include "player/vibration.h"

#include "save/serialization_management.h"

namespace tf {
namespace {

struct VibrationState {
  Vibration::Backend backend;
  int64_t requests = 0;
  int64_t milliseconds = 0;
};

VibrationState& State() {
  // Built on first use, so a call made during static initialization finds it ready.
  static VibrationState state;
  return state;
}

} // namespace

void Vibration::Vibrate(int32_t milliseconds) {
  // The settings' VIBRATION: OFF silences every request (none is counted either).
  if (milliseconds <= 0 || !SerializationManagement::VibrationOn()) return;
  VibrationState& s = State();
  ++s.requests;
  s.milliseconds += milliseconds;
  // The totals are already updated here, so they grow without a backend too.
  if (s.backend) s.backend(milliseconds);
}

void Vibration::SetBackend(Backend backend) { State().backend = std::move(backend); }
int64_t Vibration::requestCount() { return State().requests; }
int64_t Vibration::totalMilliseconds() { return State().milliseconds; }

void Vibration::Reset() {
  // Only the counters are cleared; the backend stays installed.
  State().requests = 0;
  State().milliseconds = 0;
}

} // namespace tf
