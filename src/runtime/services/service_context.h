#pragma once
// What every stand-in service shares: the queue to the main thread, the worker, and the data
// folder for its files.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "runtime/services/service_queue.h"
#include "runtime/services/stand_in_content.h"

namespace tf {

class ServiceSettings;

struct ServiceContext {
  std::shared_ptr<MainThreadQueue> queue;
  std::weak_ptr<ServiceWorker> worker;
  std::filesystem::path dataDir;
  const ServiceSettings* settings = nullptr;  // valid while the PlatformServices live
  const StandInContent* content = nullptr;    // the game's words and pictures; null: the defaults

  /// Main thread: `event` runs on the main thread `delaySeconds` (engine unscaled time) from now,
  /// handed over by the worker thread as an SDK's callback would be. Dropped when the services
  /// are gone.
  void Deliver(double delaySeconds, std::function<void()> event) const;
  /// A service file larger than this is not read (the stand-ins' files are a few lines long and
  /// read whole each time), and AppendLine refuses to grow one past it.
  static constexpr size_t kMaxFileBytes = 8u << 20;
  /// Appends one line to the data folder's file `name` (a record the stand-ins keep), replacing
  /// the file whole through WriteFileReplacing. False when it cannot be written (logged; the file
  /// keeps its old lines).
  bool AppendLine(std::string_view name, std::string_view line) const;
};

/// Writes `text` to `file` through WriteFileAtomically (runtime/core/atomic_file.h: a temporary
/// file written, flushed and closed, then renamed), so neither a crash nor a full disk ever
/// leaves half a file; creates the folder first. False when it cannot be written (logged, and the
/// old content stays).
bool WriteFileReplacing(const std::filesystem::path& file, std::string_view text);

} // namespace tf
