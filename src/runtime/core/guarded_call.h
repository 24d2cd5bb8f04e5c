#pragma once
// The one guard around every call the runtime makes into game code: lifecycle and frame callbacks,
// contacts, delayed calls, routines, scene builders, UI callbacks, and the game's timeline events.
// A failure is logged the same way everywhere, and the caller goes on:
//
//   Update of Enemy on 'enemy_light(Clone)' failed: boom (std::runtime_error)
//     at ...                                   (the call stack at the guard, one frame a line)
//
//   CallGuarded(component, "Update", [&] { component->Update(); });
//
// `who` names the object the call is about (a component: its type and its object's name; a game
// object: its name); null when there is none ("Delayed call failed: ...").
#include <exception>
#include <string_view>
#include <utility>

namespace tf {

class Object;

/// Logs a failed call of game code (see above).
void ReportCallFailure(const Object* who, std::string_view phase, std::exception_ptr failure);

/// Runs `call`; an exception of any kind is logged by ReportCallFailure. True when it returned.
template <typename F> bool CallGuarded(const Object* who, std::string_view phase, F&& call) {
  try {
    std::forward<F>(call)();
    return true;
  } catch (...) {
    ReportCallFailure(who, phase, std::current_exception());
    return false;
  }
}

} // namespace tf
