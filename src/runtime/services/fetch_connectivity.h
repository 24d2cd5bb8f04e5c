#pragma once
// The browser build's connectivity check: the browser's own fetch of the configured address,
// aborted at the time limit. Any answer from the server counts as online (a cross-origin answer
// is opaque to the page, but it came); a network error, a refused address or the time limit
// counts as offline. The same address rules as the desktop's check apply (http and https only,
// no credentials in the address). The answer reaches the game through the main-thread queue,
// like every service event. Only in the browser build.
#ifdef __EMSCRIPTEN__
#include <functional>
#include <string>

#include "runtime/services/connectivity.h"
#include "runtime/services/service_context.h"

namespace tf {

class FetchConnectivity final : public Connectivity {
public:
  explicit FetchConnectivity(ServiceContext context) : context_(std::move(context)) {}
  void Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) override;

private:
  ServiceContext context_;
};

} // namespace tf
#endif
