/*
 * Runs the dependency check once per created component and keeps its outcome there.
 */
#include "platform/servicescheker.h"

#include "runtime/core/log.h"
#include "runtime/core/ref.h"
#include "runtime/services/platform_services.h"

namespace tf {

TF_REGISTER_COMPONENT(servicescheker)

void servicescheker::OnCreate() {
  Ref<servicescheker> self = this;
  PlatformServices::Get().appServices().CheckDependencies([self](const std::string& status) {
    if (!self) return;
    // Stored before the branch, so a failed check leaves a status without an app, while a pending
    // one leaves both empty.
    self->status = status;
    if (status == AppServices::kAvailable) {
      self->app = "Treadfire";
      Log::Info("App services: every dependency is available");
    } else {
      Log::Error("Could not resolve all app-services dependencies: {}", status);
    }
  });
}

} // namespace tf
