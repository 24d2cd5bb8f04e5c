#pragma once
// Runs one call of game code on behalf of the runtime (lifecycle, frame and contact callbacks): an
// exception is logged with the component type and object name, and the caller goes on.
#include <exception>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace tf {

template <typename F> void CallGuarded(const Component* c, const char* what, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Error("{} of {} on '{}' failed: {}", what, c ? c->Type().name : "?", c ? c->gameObject().name() : "?", e.what());
  } catch (...) {
    Log::Error("{} of {} on '{}' failed with a non-standard exception", what, c ? c->Type().name : "?",
               c ? c->gameObject().name() : "?");
  }
}

} // namespace tf
