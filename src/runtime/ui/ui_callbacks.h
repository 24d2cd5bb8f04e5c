#pragma once
// Calling out of the UI into game code: data bindings and code listeners of buttons, sliders and
// touch areas. A failing callback is logged by the runtime's one guard (guarded_call.h) with the
// event, the control's type and its object's name, and the UI goes on (the other listeners still
// run).
#include <functional>

#include "runtime/core/component_call.h"

namespace tf {

/// Runs `callback`; an exception is logged as "<what> of <Type> on '<object>' failed: ...".
void RunGuarded(const Component& source, const char* what, const std::function<void()>& callback);
/// Calls the bound operation unless the binding is empty (no operation named): an unbound event
/// is normal. A binding whose target is gone is logged by ComponentCall.
void InvokeBinding(const ComponentCall& binding, const Component& source, const char* what);

} // namespace tf
