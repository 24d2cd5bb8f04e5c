#pragma once
// Whether the game is online: a request to an address that must answer within a time limit.
#include <functional>
#include <string>

namespace tf {

class Connectivity {
public:
  virtual ~Connectivity() = default;
  /// Requests `address` (http or https only; anything else is refused with a log line and counts
  /// as offline). `done(online)` runs on the main thread once, within about `timeoutSeconds`.
  virtual void Check(const std::string& address, double timeoutSeconds, std::function<void(bool online)> done) = 0;
  /// True while a check has not been answered yet (main thread): a headless run paces its frames
  /// to the clock meanwhile, so that the answer comes after as many frames as in a window.
  virtual bool waiting() const { return false; }
};

} // namespace tf
