/*
 * Turns changes of the enabled flag into paired OnEnable and OnDisable callbacks, and hands
 * delayed calls and routines to the current engine.
 */
#include "runtime/core/component.h"

#include "runtime/core/engine.h"
#include "runtime/core/guarded_call.h"
#include "runtime/core/log.h"

namespace tf {

Component::~Component() = default;

Transform& Component::transform() const { return owner_->transform(); }

bool Component::isActiveAndEnabled() const { return enabled_ && owner_ && owner_->visibleInTree(); }

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Before OnCreate, or while the object is hidden, only the flag changes and no callback runs
  // here.
  if (!created_ || !owner_->visibleInTree()) return;
  if (enabled && !enabledCalled_) {
    // Set before the callback, so that a SetEnabled(false) made inside OnEnable finds the bracket
    // open and still gets its OnDisable.
    enabledCalled_ = true;
    CallGuarded(this, "OnEnable", [&] { OnEnable(); });
  } else if (!enabled && enabledCalled_) {
    enabledCalled_ = false;
    CallGuarded(this, "OnDisable", [&] { OnDisable(); });
  }
}

void Component::Invoke(std::string_view method, float delaySeconds) {
  const MethodInfo* m = Type().FindMethod(method);
  if (!m || m->takesInt) {
    Log::Error("Invoke: {} has no operation '{}' without arguments; declare it with f.Method in {}::Fields",
               Type().name, method, Type().name);
    return;
  }
  // The 0 fills the integer parameter, which operations without arguments ignore.
  Engine::Current().Invoke(this, delaySeconds, [this, m] { m->call(*this, 0); });
}

void Component::StartRoutine(Routine routine) { Engine::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopAllRoutines() { Engine::Current().StopRoutines(*this); }

} // namespace tf
