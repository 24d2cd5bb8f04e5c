#pragma once
// The log: information and error lines, written to stderr and to "treadfire.log" in the data folder
// (once `Log::OpenFile` has been called). Not thread-safe beyond whole lines: service threads may log,
// each call writes one complete line under a lock.
#include <filesystem>
#include <functional>
#include <exception>
#include <string>
#include <string_view>

#include <fmt/core.h>  // format strings; a .cpp that formats more types includes fmt/format.h

namespace tf {

class Log {
public:
  static void Info(std::string_view message);
  static void Error(std::string_view message);

  template <typename... Args> static void Info(fmt::format_string<Args...> f, Args&&... args) {
    Info(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }
  template <typename... Args> static void Error(fmt::format_string<Args...> f, Args&&... args) {
    Error(std::string_view(fmt::format(f, std::forward<Args>(args)...)));
  }

  /// Appends every later line to `file` (created if missing). Returns false if it cannot be opened.
  static bool OpenFile(const std::filesystem::path& file);
  static void CloseFile();
  /// Silences stderr output (the file, if open, still receives every line). Used by tests.
  static void SetQuiet(bool quiet);

  /// Test hook: called with ("info"|"error", message) for every line; empty to remove.
  using Sink = std::function<void(std::string_view level, std::string_view message)>;
  static void SetSink(Sink sink);
};

/// Readable name of an exception's dynamic type ("std::runtime_error").
std::string ExceptionTypeName(const std::exception& e);

/// Text of the current call stack, one frame per line (best effort: glibc's backtrace symbols).
std::string CurrentStackTrace(int skipFrames = 1);

} // namespace tf
