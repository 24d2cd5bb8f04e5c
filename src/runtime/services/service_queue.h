#pragma once
// How platform services talk to the game across threads. A real SDK calls back on threads of its
// own; here every callback goes through one `MainThreadQueue` that the main loop drains at the
// start of each frame, so game code only ever runs on the main thread.
//
// `ServiceWorker` is the services' own thread: it runs jobs after a delay measured on the engine's
// unscaled clock. The main loop releases due jobs at the start of a frame and waits until the
// worker has run them (their results are in the queue before it is drained), so a headless run
// sees every service event in the same frame each time. Without threads (the browser build, or
// `serviceThreads` = false) the same jobs run inline at that point.
//
//   worker.Post(1.0, [queue] { queue->Post([] { /* on the main thread, next drain */ }); });
//   // start of every frame, main thread:
//   worker.RunDue(engineUnscaledTime);
//   queue->Drain();
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tf {

class MainThreadQueue {
public:
  /// Any thread: `call` runs on the main thread at the next Drain().
  void Post(std::function<void()> call);
  /// Main thread: runs every call posted before this Drain started, in posting order. A call that
  /// throws is logged and the rest still run. Calls posted meanwhile wait for the next Drain.
  /// Returns how many calls ran.
  size_t Drain();
  size_t pending() const;

private:
  mutable std::mutex mutex_;
  std::vector<std::function<void()>> calls_;
};

class ServiceWorker {
public:
  /// threaded: jobs run on a thread of the worker's own; else inline inside RunDue.
  explicit ServiceWorker(bool threaded);
  ~ServiceWorker();  // drops jobs not yet due and joins the thread
  ServiceWorker(const ServiceWorker&) = delete;
  ServiceWorker& operator=(const ServiceWorker&) = delete;

  /// Main thread: runs `job` (on the worker's thread when threaded) once RunDue is called with a
  /// time at least `delaySeconds` after the time of the last RunDue. Jobs due together run in
  /// due-time, then posting order.
  void Post(double delaySeconds, std::function<void()> job);
  /// Main thread: runs every job due at `now` (seconds, the engine's unscaled clock) and returns
  /// when they have all finished.
  void RunDue(double now);
  bool threaded() const { return threaded_; }
  size_t pending() const;

private:
  void ThreadLoop();

  const bool threaded_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;     // the thread: jobs handed over, or stop
  std::condition_variable finished_; // the main thread: the handed-over batch is done
  std::multimap<std::pair<double, uint64_t>, std::function<void()>> jobs_;  // (due, sequence)
  std::vector<std::function<void()>> batch_;  // handed to the thread, not yet finished
  bool batchRunning_ = false;
  bool stop_ = false;
  double now_ = 0;
  uint64_t sequence_ = 0;
  std::thread thread_;
};

} // namespace tf
