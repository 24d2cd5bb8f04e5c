#pragma once
// Writes snapshots of the save store away from the game's frames, so a coin gained never waits on
// the disk. The main thread hands over a snapshot (a copy of the store) with Request; the writer
// keeps one slot: a snapshot asked for while another is being written replaces any snapshot still
// waiting, so the latest one wins and the file never goes back to an older state (one writer,
// snapshots taken in order).
//
// Two ways of running:
//  - Mode::Thread: one writer thread of its own (desktop). Request returns at once.
//  - Mode::AfterFrame: no thread (the browser build has none): the waiting snapshot is written on
//    the calling thread by AfterFrame, at most one write per call (once per frame).
// A snapshot whose write failed is kept and written again by the next Flush, unless a newer
// request replaced it first.
//
// Request, AfterFrame and TakeWrites are for one thread (the main thread); every member is safe
// to call while the writer thread writes, so Flush may also wait from another thread (a phone's
// lifecycle callback). The write function runs on the writer thread in Mode::Thread.
#include <chrono>
#include <condition_variable>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <thread>

#include "save/data_state.h"

namespace tf {

class SaveWriter {
public:
  enum class Mode { Thread, AfterFrame };
  /// Writes `state` to `file`; returns whether it was written. Must not throw. Runs on the writer
  /// thread in Mode::Thread, so it may touch only what is safe from there.
  using WriteFunction = std::function<bool(const DataState& state, const std::filesystem::path& file)>;

  struct Options {
    Mode mode = Mode::Thread;
    WriteFunction write;
    /// Test and benchmark hook: a pause before every write, as a slow disk would take.
    std::chrono::milliseconds delayPerWrite{0};
  };

  explicit SaveWriter(Options options);
  /// Writes what is still waiting (see Flush), then ends the thread.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  /// Hands over the snapshot to write to `file`; a snapshot still waiting is replaced.
  void Request(DataState snapshot, std::filesystem::path file);
  /// Returns once every requested snapshot is written or has failed; a failed snapshot that no
  /// newer one replaced is tried once more first. True when the last requested snapshot is on
  /// disk (also when nothing was ever requested).
  bool Flush();
  /// Mode::AfterFrame: writes the waiting snapshot, if any. Mode::Thread: nothing.
  void AfterFrame();

  /// Snapshots written successfully since the last call (the caller makes them last: the browser's
  /// storage flush runs on the main thread).
  int TakeWrites();
  /// True while a snapshot waits or is being written.
  bool busy() const;
  Mode mode() const { return options_.mode; }

private:
  struct Job {
    DataState state;
    std::filesystem::path file;
  };

  void ThreadMain();
  /// Writes `job` (lock not held); records the outcome under the lock.
  void WriteJob(Job& job, std::unique_lock<std::mutex>& lock);

  const Options options_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;  // a job or the stop came (writer thread waits)
  std::condition_variable idle_;  // a write ended (Flush waits)
  std::optional<Job> waiting_;    // the latest snapshot not yet started
  std::optional<Job> failed_;     // the last written snapshot, when its write failed
  bool writing_ = false;
  bool lastOk_ = true;
  bool stop_ = false;
  int writes_ = 0;  // successful writes not yet taken
  std::thread thread_;
};

} // namespace tf
