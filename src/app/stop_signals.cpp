#include "app/stop_signals.h"

#include <signal.h>

#include <csignal>

#include <SDL.h>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"

namespace tf {
namespace {

volatile std::sig_atomic_t received = 0;
struct sigaction previousTerm {}, previousInt {};

void Note(int signal) { received = signal; }

} // namespace

StopSignals::StopSignals() {
  received = 0;
  // The window's SDL would otherwise take the two signals over when it starts (only where no
  // handler is set, but a second signal resets ours).
  SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
  struct sigaction action {};
  action.sa_handler = Note;
  sigemptyset(&action.sa_mask);
  // SA_RESETHAND: the first signal is noted, a second one ends the process as by default.
  action.sa_flags = SA_RESETHAND;
  ::sigaction(SIGTERM, &action, &previousTerm);
  ::sigaction(SIGINT, &action, &previousInt);
}

StopSignals::~StopSignals() {
  ::sigaction(SIGTERM, &previousTerm, nullptr);
  ::sigaction(SIGINT, &previousInt, nullptr);
}

std::optional<int> StopSignals::Received() {
  const int signal = received;
  if (signal == 0) return std::nullopt;
  return signal;
}

void StopOnSignal(Engine& engine) {
  const std::optional<int> signal = StopSignals::Received();
  if (!signal || engine.quitRequested()) return;
  Log::Info("Stopping on {}: the run ends after this frame and its saves are written",
            *signal == SIGTERM ? "SIGTERM" : *signal == SIGINT ? "SIGINT" : "a signal");
  engine.RequestQuit();
}

} // namespace tf
