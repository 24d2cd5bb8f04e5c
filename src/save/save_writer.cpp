/*
 * Writes snapshots of the save store either on a dedicated thread or on the caller's, after a
 * frame or in a flush. One slot holds the waiting snapshot and another a failed one, which Flush
 * tries again. Both modes write through WriteJob, and mutex_ guards the slots, flags and counter
 * they share.
 */
#include "save/save_writer.h"

#include <utility>

namespace tf {
namespace {

SaveWriter::Options Normalized(SaveWriter::Options options) {
#ifdef __EMSCRIPTEN__
  options.mode = SaveWriter::Mode::AfterFrame;  // the browser build runs without threads
#endif
  return options;
}

} // namespace

SaveWriter::SaveWriter(Options options) : options_(Normalized(std::move(options))) {
  // Started in the body, when every member the thread uses is already constructed.
  if (options_.mode == Mode::Thread) thread_ = std::thread([this] { ThreadMain(); });
}

SaveWriter::~SaveWriter() {
  Flush();
  if (!thread_.joinable()) return;
  {
    std::lock_guard lock(mutex_);
    stop_ = true;
  }
  wake_.notify_one();
  thread_.join();
}

void SaveWriter::Request(DataState snapshot, std::filesystem::path file) {
  {
    std::lock_guard lock(mutex_);
    // Overwrites a snapshot not yet begun: if three requests arrive during one write, only the
    // third is written next.
    waiting_ = Job{std::move(snapshot), std::move(file)};
    failed_.reset();  // the newer snapshot holds everything the failed one did
  }
  wake_.notify_one();
}

bool SaveWriter::Flush() {
  std::unique_lock lock(mutex_);
  // An empty slot is not enough, since a job leaves it before its write begins.
  const auto idle = [this] { return !waiting_ && !writing_; };
  if (options_.mode == Mode::AfterFrame) {
    if (waiting_) {
      Job job = std::move(*waiting_);
      waiting_.reset();
      WriteJob(job, lock);
    }
    // Also catches a failure of the write just above, so one Flush may try the same snapshot
    // twice.
    if (failed_) {
      Job job = std::move(*failed_);
      failed_.reset();
      WriteJob(job, lock);
    }
    return lastOk_;
  }
  idle_.wait(lock, idle);
  if (failed_) {
    waiting_ = std::move(failed_);
    // A moved-from optional still holds a value, so it must be emptied explicitly.
    failed_.reset();
    wake_.notify_one();
    idle_.wait(lock, idle);
  }
  return lastOk_;
}

void SaveWriter::AfterFrame() {
  if (options_.mode != Mode::AfterFrame) return;
  std::unique_lock lock(mutex_);
  if (!waiting_) return;
  Job job = std::move(*waiting_);
  waiting_.reset();
  WriteJob(job, lock);
}

int SaveWriter::TakeWrites() {
  std::lock_guard lock(mutex_);
  return std::exchange(writes_, 0);
}

bool SaveWriter::busy() const {
  std::lock_guard lock(mutex_);
  return waiting_ || writing_;
}

void SaveWriter::ThreadMain() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stop_ || waiting_; });
    // A stop request with a snapshot still waiting writes that first.
    if (!waiting_) return;  // stopped with nothing left to write
    Job job = std::move(*waiting_);
    waiting_.reset();
    WriteJob(job, lock);
  }
}

void SaveWriter::WriteJob(Job& job, std::unique_lock<std::mutex>& lock) {
  writing_ = true;
  // Unlocked during the slow write so Request can leave a newer snapshot meanwhile; writing_ keeps
  // Flush waiting.
  lock.unlock();
  if (options_.delayPerWrite.count() > 0) std::this_thread::sleep_for(options_.delayPerWrite);
  bool ok = false;
  try {
    ok = options_.write(job.state, job.file);
  } catch (...) {  // a write function must not throw; should one, the write counts as failed
    ok = false;
  }
  lock.lock();
  writing_ = false;
  lastOk_ = ok;
  if (ok) {
    ++writes_;
    failed_.reset();
  } else if (!waiting_) {
    failed_ = std::move(job);  // kept for the next Flush, unless a newer snapshot comes first
  }
  idle_.notify_all();
}

} // namespace tf
