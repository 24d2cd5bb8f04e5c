#include "runtime/services/service_context.h"

#include <system_error>

#include "runtime/core/atomic_file.h"
#include "runtime/core/log.h"
#include "runtime/core/regular_file.h"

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
  // Rewritten whole through the atomic write (the files are a few lines long): on a full disk the
  // lines already there stay as they were, never with half a line after them.
  const std::filesystem::path file = dataDir / std::filesystem::path(name);
  std::string text;
  RegularFileText old = ReadRegularFile(file, kMaxFileBytes);
  if (old.ok()) text = std::move(old.bytes);
  else if (old.failure != RegularFileText::Failure::Missing) {
    Log::Error("Cannot append to {}: {}", file.string(), old.error);
    return false;
  }
  text.append(line);
  text += '\n';
  return WriteFileReplacing(file, text);
}

bool WriteFileReplacing(const std::filesystem::path& file, std::string_view text) {
  std::error_code ec;
  if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
  const AtomicWriteResult result = WriteFileAtomically(file, text);
  if (!result.ok()) {
    Log::Error("{}; the file keeps its old content", result.error);
    return false;
  }
  return true;
}

} // namespace tf
