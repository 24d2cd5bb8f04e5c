/*
 * Runs callbacks for the controls through CallGuarded, skipping an empty function or a binding
 * with no method name, so neither counts as a failure.
 */
#include "runtime/ui/ui_callbacks.h"

#include "runtime/core/guarded_call.h"

namespace tf {

void RunGuarded(const Component& source, const char* what, const std::function<void()>& callback) {
  if (callback) CallGuarded(&source, what, callback);
}

void InvokeBinding(const ComponentCall& binding, const Component& source, const char* what) {
  if (binding.method.empty()) return;
  RunGuarded(source, what, [&] { binding.Invoke(); });
}

} // namespace tf
