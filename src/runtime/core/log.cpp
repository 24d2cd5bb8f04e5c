/*
 * Sends each line to stderr unless quiet, then to the open file, then to the sink. One
 * process-wide state holds these settings, and its mutex covers both writing and changing them, so
 * lines from several threads do not mix. The helpers at the end turn exception types and call
 * stacks into text, with separate stack code for the browser.
 */
#include "runtime/core/log.h"

#include <cxxabi.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#else
#include <execinfo.h>
#endif

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <typeinfo>

namespace tf {
namespace {

struct LogState {
  std::mutex mutex;
  std::FILE* file = nullptr;
  bool quiet = false;
  Log::Sink sink;
};

LogState& State() {
  // Built on first use, so logging also works during static initialization.
  static LogState state;
  return state;
}

void Write(std::string_view level, std::string_view message) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (!s.quiet) {
    std::fprintf(stderr, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()), message.data());
  }
  if (s.file) {
    std::fprintf(s.file, "[%.*s] %.*s\n", int(level.size()), level.data(), int(message.size()), message.data());
    // Flushed per line, so lines already logged are not lost in stdio's buffer if the process
    // crashes.
    std::fflush(s.file);
  }
  // The sink runs with the mutex held, and that mutex is not recursive, so a sink must not call
  // Log itself.
  if (s.sink) s.sink(level, message);
}

} // namespace

void Log::Info(std::string_view message) { Write("info", message); }
void Log::Error(std::string_view message) { Write("error", message); }

bool Log::OpenFile(const std::filesystem::path& file) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(file.c_str(), "a");
  return s.file != nullptr;
}

void Log::CloseFile() {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
}

void Log::SetQuiet(bool quiet) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.quiet = quiet;
}

void Log::SetSink(Sink sink) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  s.sink = std::move(sink);
}

std::string ExceptionTypeName(const std::exception& e) {
  int status = 0;
  // __cxa_demangle allocates its result with malloc, hence std::free as the deleter.
  std::unique_ptr<char, decltype(&std::free)> name(abi::__cxa_demangle(typeid(e).name(), nullptr, nullptr, &status),
                                                   &std::free);
  return status == 0 && name ? name.get() : typeid(e).name();
}

#ifdef __EMSCRIPTEN__
// The browser has no glibc backtrace; its own stack text names the WebAssembly functions.
std::string CurrentStackTrace(int) {
  // With no buffer this call only reports the size needed; the second one fills the text.
  int size = emscripten_get_callstack(EM_LOG_C_STACK | EM_LOG_DEMANGLE, nullptr, 0);
  std::string text(size_t(size > 0 ? size : 0), '\0');
  if (size > 0) emscripten_get_callstack(EM_LOG_C_STACK | EM_LOG_DEMANGLE, text.data(), size);
  text.resize(text.find('\0') == std::string::npos ? text.size() : text.find('\0'));
  return text;
}
#else
std::string CurrentStackTrace(int skipFrames) {
  void* frames[64];
  int count = backtrace(frames, 64);
  // The array and its strings are one malloc block, so a single free releases both.
  std::unique_ptr<char*, decltype(&std::free)> symbols(backtrace_symbols(frames, count), &std::free);
  std::string text;
  // With skipFrames 2 and 10 frames captured, frames 2 to 9 give eight lines.
  for (int i = skipFrames; i < count; ++i) {
    text += "  at ";
    text += symbols ? symbols.get()[i] : "?";
    text += '\n';
  }
  return text;
}
#endif

} // namespace tf
