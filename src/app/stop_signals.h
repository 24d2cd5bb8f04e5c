#pragma once
// SIGTERM and SIGINT end a game run the way closing the window does: the loop stops after the
// frame it is in, the run's reports are written and the engine's end writes every save asked for,
// then the program exits with its usual code. The handler only notes the signal (async-signal
// safe); a second one of them ends the process at once, as it would without the handler.
#include <optional>

namespace tf {

/// While it lives, SIGTERM and SIGINT are noted instead of ending the process (the handlers that
/// were there before come back when it ends). One at a time.
class StopSignals {
public:
  StopSignals();
  ~StopSignals();
  StopSignals(const StopSignals&) = delete;
  StopSignals& operator=(const StopSignals&) = delete;

  /// The signal that asked the run to stop, if one came.
  static std::optional<int> Received();
};

class Engine;
/// Once a stop signal came: logs it and asks `engine` to quit (the loops call it every frame).
void StopOnSignal(Engine& engine);

} // namespace tf
