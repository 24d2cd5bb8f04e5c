#include "runtime/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace tf {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

int ParallelWorkers() { return 1; }
void ParallelFor(int count, const std::function<void(int)>& job) {
  for (int i = 0; i < count; ++i) job(i);
}

#else

int ParallelWorkers() {
  // Start-up jobs are short: beyond a few threads, starting them costs more than they save.
  static const int workers = std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
  return workers;
}

void ParallelFor(int count, const std::function<void(int)>& job) {
  const int threads = std::min(ParallelWorkers(), count);
  if (threads <= 1) {
    for (int i = 0; i < count; ++i) job(i);
    return;
  }
  // Pieces are taken in order from one counter, so uneven pieces balance themselves. The first
  // failure is passed on to the caller once every thread has stopped.
  std::atomic<int> next{0};
  std::exception_ptr failure;
  std::mutex failureLock;
  auto work = [&] {
    for (int i; (i = next.fetch_add(1)) < count;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard lock(failureLock);
        if (!failure) failure = std::current_exception();
        next = count;
      }
    }
  };
  std::vector<std::thread> helpers;
  helpers.reserve(size_t(threads - 1));
  for (int t = 1; t < threads; ++t) helpers.emplace_back(work);
  work();
  for (std::thread& h : helpers) h.join();
  if (failure) std::rethrow_exception(failure);
}

#endif

} // namespace tf
