#pragma once
// What every stand-in service shares: the queue to the main thread, the worker, and the data
// folder for its files.
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/services/service_queue.h"

namespace tf {

class ServiceSettings;

struct ServiceContext {
  std::shared_ptr<MainThreadQueue> queue;
  std::weak_ptr<ServiceWorker> worker;
  std::filesystem::path dataDir;
  const ServiceSettings* settings = nullptr;  // valid while the PlatformServices live

  /// Main thread: `event` runs on the main thread `delaySeconds` (engine unscaled time) from now,
  /// handed over by the worker thread as an SDK's callback would be. Dropped when the services
  /// are gone.
  void Deliver(double delaySeconds, std::function<void()> event) const;
  /// Appends one line to the data folder's file `name` (a log the stand-ins keep). False when it
  /// cannot be written (logged).
  bool AppendLine(std::string_view name, std::string_view line) const;
};

/// Writes `text` to `file` through a temporary file and a rename, so a crash never leaves half a
/// file. False when it cannot be written (logged).
bool WriteFileReplacing(const std::filesystem::path& file, std::string_view text);

} // namespace tf
