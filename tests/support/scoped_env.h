#pragma once
// `ScopedEnv`: an environment variable set for as long as this lives, and then put back as it
// was (its earlier value, or unset) — also when an assertion ends the test early.
#include <stdlib.h>

#include <string>

namespace tf::test {

class ScopedEnv {
public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    const char* before = ::getenv(name);
    had_ = before != nullptr;
    if (had_) before_ = before;
    ::setenv(name, value, 1);
  }
  ~ScopedEnv() {
    if (had_) ::setenv(name_.c_str(), before_.c_str(), 1);
    else ::unsetenv(name_.c_str());
  }
  ScopedEnv(const ScopedEnv&) = delete;
  ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
  std::string name_;
  bool had_ = false;
  std::string before_;
};

} // namespace tf::test
