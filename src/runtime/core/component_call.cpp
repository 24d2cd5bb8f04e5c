/*
 * Looks up the target and the operation by name at call time; with no stored argument, an integer
 * operation receives 0.
 */
#include "runtime/core/component_call.h"

#include "runtime/core/log.h"

namespace tf {

void ComponentCall::Invoke() const {
  Component* c = target.Get();
  if (!c) {
    Log::Error("Call of '{}': its target is gone", method);
    return;
  }
  const MethodInfo* m = c->Type().FindMethod(method);
  if (!m) {
    Log::Error("Call of '{}': {} declares no such operation", method, c->Type().name);
    return;
  }
  m->call(*c, argument.value_or(0));
}

} // namespace tf
