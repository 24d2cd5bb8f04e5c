#pragma once
// Making written files last. On the desktop a file is on disk once written; in the browser the
// data folder is an in-memory copy of the page's persistent storage, and it lasts only once it
// has been flushed back. Code that writes files that must survive (the save store) calls
// `StorageFlush::FilesWritten()`; the platform installs what that does (nothing by default).
//
// `FlushQueue` is the platform's side: at most one flush runs at a time, a request made while
// one runs is served by one more flush after it, and a failed flush is logged and retried after a
// delay that doubles (1 s, 2 s, … up to 30 s) until one succeeds. Main thread only.
#include <functional>
#include <string>

namespace tf {

class StorageFlush {
public:
  /// What FilesWritten does; empty to do nothing.
  static void SetHandler(std::function<void()> handler);
  /// Files in the data folder were written and should be made to last.
  static void FilesWritten();
};

class FlushQueue {
public:
  /// `begin` starts one flush; the platform calls Finished when it ends (possibly later).
  /// `later(seconds)` arranges a call of RetryDue after that many seconds.
  FlushQueue(std::function<void()> begin, std::function<void(double seconds)> later);

  /// A flush is wanted: starts one now, or marks one to follow the flush that runs.
  void Request();
  /// The running flush ended. On failure `error` says why; it is logged and a retry arranged.
  void Finished(bool ok, const std::string& error);
  /// The retry delay has passed.
  void RetryDue();

  bool running() const { return running_; }
  bool pending() const { return pending_; }
  /// Flushes that failed in a row (0 after a success).
  int failures() const { return failures_; }
  /// Seconds before the next retry after one more failure.
  double nextRetryDelay() const;

  static constexpr double kFirstRetrySeconds = 1, kLongestRetrySeconds = 30;

private:
  void Begin();

  std::function<void()> begin_;
  std::function<void(double)> later_;
  bool running_ = false;
  bool pending_ = false;      // a request came while one ran, or a retry is due
  bool waitingRetry_ = false;  // a retry is arranged and has not come yet
  int failures_ = 0;
};

} // namespace tf
