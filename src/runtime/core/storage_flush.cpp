/*
 * Passes the news of written files to an installed handler, and runs flushes one at a time through
 * the callbacks given to FlushQueue. Request, Finished and RetryDue move the queue between idle,
 * running and waiting for a retry.
 */
#include "runtime/core/storage_flush.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/core/log.h"

namespace tf {
namespace {
std::function<void()>& Handler() {
  static std::function<void()> handler;
  return handler;
}
} // namespace

void StorageFlush::SetHandler(std::function<void()> handler) { Handler() = std::move(handler); }

void StorageFlush::FilesWritten() {
  if (Handler()) Handler()();
}

FlushQueue::FlushQueue(std::function<void()> begin, std::function<void(double seconds)> later)
    : begin_(std::move(begin)), later_(std::move(later)) {}

double FlushQueue::nextRetryDelay() const {
  // With 0, 1 and 4 failures so far this gives 1, 2 and 16 s; with 5 the 32 s is cut to 30.
  return std::min(kLongestRetrySeconds, kFirstRetrySeconds * std::pow(2.0, failures_));
}

void FlushQueue::Request() {
  // While a retry is arranged, the retry flushes everything written up to then.
  if (running_ || waitingRetry_) {
    pending_ = true;
    return;
  }
  Begin();
}

void FlushQueue::Begin() {
  // Both flags are set before the callback, so begin_ may call Finished or Request directly.
  running_ = true;
  pending_ = false;
  begin_();
}

void FlushQueue::Finished(bool ok, const std::string& error) {
  if (!running_) return;
  running_ = false;
  if (!ok) {
    double delay = nextRetryDelay();
    ++failures_;
    Log::Error("Flushing the data folder to lasting storage failed ({}); trying again in {:g} s", error, delay);
    waitingRetry_ = true;
    pending_ = true;
    later_(delay);
    return;
  }
  if (failures_ > 0) Log::Info("The data folder was flushed to lasting storage after {} failed attempts", failures_);
  failures_ = 0;
  if (pending_) Begin();
}

void FlushQueue::RetryDue() {
  if (!waitingRetry_) return;
  waitingRetry_ = false;
  if (!running_) Begin();
}

} // namespace tf
