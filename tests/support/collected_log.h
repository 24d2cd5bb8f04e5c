#pragma once
// `CollectedLog`: while it lives, the log's lines are collected instead of printed, for a test to
// read what was logged. A base of the fixtures (before their members, so that it outlives them and
// also takes the lines their engine logs while it is torn down).
//
//   class MyTest : public ::testing::Test, protected CollectedLog { ... };
//   EXPECT_TRUE(errors.empty());
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/log.h"

namespace tf::test {

class CollectedLog {
public:
  CollectedLog() {
    Log::SetQuiet(true);
    Log::SetSink([this](std::string_view level, std::string_view message) {
      (level == "error" ? errors : infos).emplace_back(message);
    });
  }
  ~CollectedLog() {
    Log::SetSink({});
    Log::SetQuiet(false);
  }
  CollectedLog(const CollectedLog&) = delete;
  CollectedLog& operator=(const CollectedLog&) = delete;

  std::vector<std::string> errors;  // the error lines, in the order logged
  std::vector<std::string> infos;   // the information lines, in the order logged
};

} // namespace tf::test
