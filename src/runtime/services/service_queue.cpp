/*
 * Runs delayed jobs and passes calls to the main thread. Jobs wait in `jobs_`, sorted by due time
 * and then sequence, until RunDue takes out the due ones and runs them inline or hands them to the
 * thread as one batch. Neither class holds its mutex while a callback runs, so callbacks may post
 * again.
 */
#include "runtime/services/service_queue.h"

#include <exception>

#include "runtime/core/log.h"

namespace tf {
namespace {

// Exceptions stop here: one leaving the worker's thread would end the process, and one leaving a
// loop would skip the calls after it.
void RunLogged(const std::function<void()>& call, const char* where) {
  try {
    call();
  } catch (const std::exception& e) {
    Log::Error("{} failed: {}: {}", where, ExceptionTypeName(e), e.what());
  } catch (...) {
    Log::Error("{} failed with an exception that is not a std::exception", where);
  }
}

} // namespace

void MainThreadQueue::Post(std::function<void()> call) {
  std::lock_guard lock(mutex_);
  calls_.push_back(std::move(call));
}

size_t MainThreadQueue::Drain() {
  std::vector<std::function<void()>> calls;
  {
    std::lock_guard lock(mutex_);
    calls.swap(calls_);
  }
  for (const auto& call : calls) RunLogged(call, "A platform-service callback");
  return calls.size();
}

size_t MainThreadQueue::pending() const {
  std::lock_guard lock(mutex_);
  return calls_.size();
}

ServiceWorker::ServiceWorker(bool threaded) : threaded_(threaded) {
  if (threaded_) thread_ = std::thread([this] { ThreadLoop(); });
}

ServiceWorker::~ServiceWorker() {
  if (!threaded_) return;
  {
    std::lock_guard lock(mutex_);
    // Set under the lock, so the thread cannot miss the wake-up between testing `stop_` and going
    // to sleep.
    stop_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void ServiceWorker::Post(double delaySeconds, std::function<void()> job) {
  std::lock_guard lock(mutex_);
  // Counted from the last RunDue: with `now_` at 2.0, a delay of 1.5 is due at 3.5, and a negative
  // delay counts as 0.
  double due = now_ + (delaySeconds > 0 ? delaySeconds : 0);
  jobs_.emplace(std::make_pair(due, sequence_++), std::move(job));
}

void ServiceWorker::RunDue(double now) {
  std::vector<std::function<void()>> due;
  {
    std::lock_guard lock(mutex_);
    if (now > now_) now_ = now;
    // The largest sequence number makes the bound include jobs due exactly at `now_`.
    auto end = jobs_.upper_bound({now_, UINT64_MAX});
    for (auto it = jobs_.begin(); it != end; ++it) due.push_back(std::move(it->second));
    jobs_.erase(jobs_.begin(), end);
  }
  if (due.empty()) return;
  if (!threaded_) {
    for (const auto& job : due) RunLogged(job, "A platform-service job");
    return;
  }
  std::unique_lock lock(mutex_);
  batch_ = std::move(due);
  batchRunning_ = true;
  wake_.notify_all();
  // Waiting releases the mutex, so the thread can take the batch and its jobs can post; what they
  // post waits for a later RunDue, even with no delay.
  finished_.wait(lock, [this] { return !batchRunning_; });
}

size_t ServiceWorker::pending() const {
  std::lock_guard lock(mutex_);
  return jobs_.size();
}

void ServiceWorker::ThreadLoop() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || batchRunning_; });
    if (stop_) return;
    std::vector<std::function<void()>> batch = std::move(batch_);
    batch_.clear();
    lock.unlock();
    for (const auto& job : batch) RunLogged(job, "A platform-service job");
    lock.lock();
    // Cleared only after the last job, because RunDue returns on it and the queue is drained next.
    batchRunning_ = false;
    finished_.notify_all();
  }
}

} // namespace tf
