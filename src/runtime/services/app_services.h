#pragma once
// The app-services SDK's role: check (and fix) what the game needs at run time, asynchronously.
#include <functional>
#include <string>

namespace tf {

class AppServices {
public:
  virtual ~AppServices() = default;
  static constexpr const char* kAvailable = "available";
  /// `done(status)` runs on the main thread: "available", or what is missing.
  virtual void CheckDependencies(std::function<void(const std::string& status)> done) = 0;
};

} // namespace tf
