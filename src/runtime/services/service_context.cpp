/*
 * Carries service events to the main thread and writes the services' files, either by appending a
 * line or by replacing a whole file.
 */
#include "runtime/services/service_context.h"

#include <fstream>
#include <system_error>

#include "runtime/core/log.h"

namespace tf {

void ServiceContext::Deliver(double delaySeconds, std::function<void()> event) const {
  // The weak handle keeps a stored job that holds a context from keeping its own worker alive.
  std::shared_ptr<ServiceWorker> w = worker.lock();
  if (!w) return;
  // Two steps: the worker waits out the delay, then the job moves `event` into the queue, so a job
  // can run only once.
  w->Post(delaySeconds, [q = queue, event = std::move(event)]() mutable { q->Post(std::move(event)); });
}

bool ServiceContext::AppendLine(std::string_view name, std::string_view line) const {
  std::error_code ec;
  // The error is not checked here, since a missing folder makes the open below fail.
  std::filesystem::create_directories(dataDir, ec);
  std::ofstream out(dataDir / std::filesystem::path(name), std::ios::app);
  out << line << "\n";
  if (!out) {
    Log::Error("Cannot append to {}", (dataDir / std::filesystem::path(name)).string());
    return false;
  }
  return true;
}

bool WriteFileReplacing(const std::filesystem::path& file, std::string_view text) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  std::filesystem::path temporary = file;
  temporary += ".tmp";
  {
    // This inner scope closes the stream before the rename, so the buffered text has been written
    // out by then.
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out) {
      Log::Error("Cannot write {}", temporary.string());
      return false;
    }
  }
  std::filesystem::rename(temporary, file, ec);
  if (ec) {
    Log::Error("Cannot replace {}: {}", file.string(), ec.message());
    return false;
  }
  return true;
}

} // namespace tf
