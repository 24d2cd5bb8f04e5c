#include "runtime/core/parallel_for.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdlib>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

namespace tf {

#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)

int ParallelWorkers() { return 1; }
void ParallelFor(int count, const std::function<void(int)>& job) {
  for (int i = 0; i < count; ++i) job(i);
}

#else

int ParallelWorkers() {
  // Beyond a few threads the pieces (rows of a frame, a start-up picture) get too small to pay.
  // TREADFIRE_WORKERS=N sets the number (1: everything on the calling thread), for measuring.
  static const int workers = [] {
    if (const char* set = std::getenv("TREADFIRE_WORKERS"); set && std::atoi(set) > 0) return std::min(std::atoi(set), 64);
    return std::clamp(int(std::thread::hardware_concurrency()), 1, 8);
  }();
  return workers;
}

namespace {

// Helper threads that live as long as the program and wait for work between calls: a frame is
// split every 1/60 s, and starting threads for each would cost more than it saves. One call runs
// at a time (others wait); a call from inside a job runs its pieces in order on that thread.
class Pool {
public:
  static Pool& Get() {
    static Pool pool(ParallelWorkers() - 1);
    return pool;
  }

  void Run(int count, const std::function<void(int)>& job) {
    if (insideJob_ || helpers_.empty() || count <= 1) {
      for (int i = 0; i < count; ++i) job(i);
      return;
    }
    std::lock_guard one(callLock_);
    {
      std::lock_guard lock(lock_);
      job_ = &job;
      count_ = count;
      next_ = 0;
      failure_ = nullptr;
      busy_ = int(helpers_.size());
      ++generation_;
    }
    wake_.notify_all();
    Work();
    std::unique_lock lock(lock_);
    done_.wait(lock, [this] { return busy_ == 0; });
    job_ = nullptr;
    if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
  }

  ~Pool() {
    {
      std::lock_guard lock(lock_);
      stopping_ = true;
      ++generation_;
    }
    wake_.notify_all();
    for (std::thread& h : helpers_) h.join();
  }

private:
  explicit Pool(int helpers) {
    for (int i = 0; i < helpers; ++i) helpers_.emplace_back([this] { Serve(); });
  }

  void Serve() {
    uint64_t seen = 0;
    for (;;) {
      {
        std::unique_lock lock(lock_);
        wake_.wait(lock, [&] { return generation_ != seen; });
        seen = generation_;
        if (stopping_) return;
      }
      Work();
      std::lock_guard lock(lock_);
      if (--busy_ == 0) done_.notify_one();
    }
  }

  // Takes pieces in order from one counter, so uneven pieces balance themselves; after a failure
  // the remaining pieces are dropped and the first failure goes to the caller.
  void Work() {
    insideJob_ = true;
    for (int i; (i = next_.fetch_add(1)) < count_;) {
      try {
        (*job_)(i);
      } catch (...) {
        std::lock_guard lock(lock_);
        if (!failure_) failure_ = std::current_exception();
        next_ = count_;
      }
    }
    insideJob_ = false;
  }

  std::vector<std::thread> helpers_;
  std::mutex callLock_, lock_;
  std::condition_variable wake_, done_;
  const std::function<void(int)>* job_ = nullptr;
  int count_ = 0, busy_ = 0;
  std::atomic<int> next_{0};
  uint64_t generation_ = 0;
  bool stopping_ = false;
  std::exception_ptr failure_;
  static thread_local bool insideJob_;
};

thread_local bool Pool::insideJob_ = false;

} // namespace

void ParallelFor(int count, const std::function<void(int)>& job) { Pool::Get().Run(count, job); }

#endif

} // namespace tf
