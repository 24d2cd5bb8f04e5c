#include "runtime/ui/ui_callbacks.h"

#include "runtime/core/game_object.h"
#include "runtime/core/log.h"

namespace tf {

void RunGuarded(const Component& source, const char* what, const std::function<void()>& callback) {
  if (!callback) return;
  try {
    callback();
  } catch (const std::exception& e) {
    Log::Error("{} of '{}' failed: {}", what, source.gameObject().name(), e.what());
  } catch (...) {
    Log::Error("{} of '{}' failed with a non-standard exception", what, source.gameObject().name());
  }
}

void InvokeBinding(const ComponentCall& binding, const Component& source, const char* what) {
  if (binding.method.empty()) return;
  RunGuarded(source, what, [&] { binding.Invoke(); });
}

} // namespace tf
