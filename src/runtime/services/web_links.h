#pragma once
// Opening a web address in the system browser. Only http and https addresses are opened; anything
// else is refused with a log line (a file or program address must never be launched from a setting).
#include <string>

namespace tf {

class WebLinks {
public:
  virtual ~WebLinks() = default;
  /// True when the address was handed to the browser (headless: logged only).
  virtual bool Open(const std::string& address) = 0;
};

} // namespace tf
