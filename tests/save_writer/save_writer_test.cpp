// The save store's writer: snapshots merged while one is written and never reordered, Flush and
// the end of the writer waiting for what is asked for, failed writes kept and written again, the
// browser's one write per frame; then the store saving through it to real files, and a game run's
// engine waiting for it when a level scene is left and when the engine ends. Built as its own
// program so the thread sanitizer can run it cheaply.
#include "save/save_writer.h"

#include <algorithm>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "save/background_saving.h"
#include "save/save_system.h"
#include "save/save_test_support.h"
#include "save/serializator_binary.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using Mode = SaveWriter::Mode;

DataState Snapshot(int counter) {
  DataState state;
  state.Put("Counter", std::to_string(counter));
  return state;
}

/// A disk the writer writes to: records the counters written, can hold writes until released and
/// fail the next writes.
class FakeDisk {
public:
  SaveWriter::WriteFunction Function() {
    return [this](const DataState& state, const fs::path&) { return Write(state); };
  }
  void Hold() {
    std::lock_guard lock(mutex_);
    held_ = true;
  }
  void Release() {
    {
      std::lock_guard lock(mutex_);
      held_ = false;
    }
    changed_.notify_all();
  }
  void FailNext(int writes) {
    std::lock_guard lock(mutex_);
    failures_ = writes;
  }
  /// Returns once `count` writes have begun.
  void WaitForStarts(int count) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [&] { return started_ >= count; });
  }
  std::vector<int> written() const {
    std::lock_guard lock(mutex_);
    return written_;
  }
  int started() const {
    std::lock_guard lock(mutex_);
    return started_;
  }

private:
  bool Write(const DataState& state) {
    std::unique_lock lock(mutex_);
    ++started_;
    changed_.notify_all();
    changed_.wait(lock, [&] { return !held_; });
    if (failures_ > 0) {
      --failures_;
      return false;
    }
    written_.push_back(std::stoi(*state.Find("Counter")->Value));
    return true;
  }

  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool held_ = false;
  int failures_ = 0;
  int started_ = 0;
  std::vector<int> written_;
};

class SaveWriterTest : public ::testing::TestWithParam<Mode> {
protected:
  SaveWriter::Options Options() { return {.mode = GetParam(), .write = disk.Function()}; }
  FakeDisk disk;
};

INSTANTIATE_TEST_SUITE_P(BothModes, SaveWriterTest, ::testing::Values(Mode::Thread, Mode::AfterFrame),
                         [](const auto& info) { return info.param == Mode::Thread ? "Thread" : "AfterFrame"; });

TEST_P(SaveWriterTest, FlushReturnsOnceTheLatestSnapshotIsWrittenAndNoneWentBack) {
  SaveWriter writer(Options());
  EXPECT_TRUE(writer.Flush()) << "nothing asked for: nothing to wait for";
  for (int i = 1; i <= 20; ++i) writer.Request(Snapshot(i), "Data1");
  EXPECT_TRUE(writer.Flush());
  EXPECT_FALSE(writer.busy());
  const std::vector<int> written = disk.written();
  ASSERT_FALSE(written.empty());
  EXPECT_EQ(written.back(), 20);
  EXPECT_TRUE(std::is_sorted(written.begin(), written.end()) &&
              std::adjacent_find(written.begin(), written.end()) == written.end())
      << "snapshots are written in the order they were taken, each at most once";
  EXPECT_EQ(writer.TakeWrites(), int(written.size()));
  EXPECT_EQ(writer.TakeWrites(), 0);
}

TEST_P(SaveWriterTest, AFailedSnapshotIsKeptForTheNextFlushUnlessANewerOneReplacesIt) {
  SaveWriter writer(Options());
  disk.FailNext(2);  // the flush's write and its one retry
  writer.Request(Snapshot(7), "Data1");
  EXPECT_FALSE(writer.Flush());
  EXPECT_TRUE(disk.written().empty());
  EXPECT_TRUE(writer.Flush()) << "the kept snapshot is written without being asked for again";
  EXPECT_THAT(disk.written(), ElementsAre(7));

  disk.FailNext(2);
  writer.Request(Snapshot(8), "Data1");
  EXPECT_FALSE(writer.Flush());
  writer.Request(Snapshot(9), "Data1");
  EXPECT_TRUE(writer.Flush());
  EXPECT_THAT(disk.written(), ElementsAre(7, 9)) << "the newer snapshot holds all the failed one did";
}

TEST_P(SaveWriterTest, TheEndOfTheWriterWritesWhatWaits) {
  {
    SaveWriter writer({.mode = GetParam(), .write = disk.Function(), .delayPerWrite = std::chrono::milliseconds(20)});
    writer.Request(Snapshot(1), "Data1");
  }
  EXPECT_THAT(disk.written(), ElementsAre(1));
}

TEST(SaveWriterThread, ASaveAskedForDuringAWriteIsMergedIntoTheNext) {
  FakeDisk disk;
  SaveWriter writer({.mode = Mode::Thread, .write = disk.Function()});
  disk.Hold();
  writer.Request(Snapshot(1), "Data1");
  disk.WaitForStarts(1);
  EXPECT_TRUE(writer.busy());
  for (int i = 2; i <= 4; ++i) writer.Request(Snapshot(i), "Data1");  // while 1 is being written
  disk.Release();
  EXPECT_TRUE(writer.Flush());
  EXPECT_THAT(disk.written(), ElementsAre(1, 4));
  EXPECT_EQ(disk.started(), 2);
}

TEST(SaveWriterAfterFrame, WritesOnlyAfterTheFrameAndAtMostOncePerFrame) {
  FakeDisk disk;
  SaveWriter writer({.mode = Mode::AfterFrame, .write = disk.Function()});
  writer.Request(Snapshot(1), "Data1");
  writer.Request(Snapshot(2), "Data1");
  EXPECT_TRUE(disk.written().empty()) << "nothing is written during the frame";
  EXPECT_TRUE(writer.busy());
  writer.AfterFrame();
  writer.AfterFrame();
  EXPECT_THAT(disk.written(), ElementsAre(2));
  writer.Request(Snapshot(3), "Data1");
  writer.Request(Snapshot(4), "Data1");
  writer.AfterFrame();
  EXPECT_THAT(disk.written(), ElementsAre(2, 4));
  EXPECT_FALSE(writer.busy());
}

// ---------------------------------------------------------------- the store through its writer

class BackgroundStoreTest : public StoreTest {
protected:
  BackgroundStoreTest() { Open(); }
  /// The unscrambled value of `key` in the file on disk now.
  std::string OnDisk(std::string_view key) const {
    const DataState state = SerializatorBinary::LoadBinary(SaveFile());
    const SaveData* item = state.Find(key);
    return item ? SaveSystem::Crypt(*item->Value) : "(absent)";
  }
};

TEST_F(BackgroundStoreTest, SavesGoThroughTheWriterAndTheFlushLeavesTheLatestOnDisk) {
  SaveSystem::StartWriter(Mode::Thread, std::chrono::milliseconds(2));
  ASSERT_TRUE(SaveSystem::writerRunning());
  for (int gold = 1; gold <= 50; ++gold) {
    SaveSystem::SetInt("Gold", gold);
    EXPECT_TRUE(SaveSystem::SaveToDisk());
  }
  EXPECT_TRUE(SaveSystem::FlushSaves());
  EXPECT_EQ(OnDisk("Gold"), "50");
  EXPECT_THAT(infos, testing::Contains(HasSubstr("[SaveGame] --> Save game data: " + SaveFile().string())));
  SaveSystem::StopWriter();
  EXPECT_FALSE(SaveSystem::writerRunning());
  SaveSystem::SetInt("Gold", 51);
  EXPECT_TRUE(SaveSystem::SaveToDisk());
  EXPECT_EQ(OnDisk("Gold"), "51") << "without the writer a save is written at once";
}

TEST_F(BackgroundStoreTest, AFailedBackgroundSaveIsLoggedWithPathAndReasonAndWrittenByALaterFlush) {
  SaveSystem::StartWriter(Mode::Thread);
  SaveSystem::SetInt("Gold", 5);
  ASSERT_TRUE(SaveSystem::SaveNow());
  // A folder in the way of the temporary file: the write fails (also for root).
  fs::create_directory(dir / "Data1.tmp");
  WriteBytes(dir / "Data1.tmp" / "in the way", Bytes("x"));
  errors.clear();
  SaveSystem::SetInt("Gold", 6);
  SaveSystem::SaveToDisk();
  EXPECT_FALSE(SaveSystem::FlushSaves());
  ASSERT_FALSE(errors.empty());
  EXPECT_THAT(errors[0], HasSubstr(SaveFile().string()));
  EXPECT_THAT(errors[0], HasSubstr("Data1.tmp"));
  EXPECT_THAT(errors.back(), HasSubstr("The latest save is not on disk"));
  EXPECT_TRUE(SaveSystem::SaveFailure());
  EXPECT_FALSE(SaveSystem::SaveToDisk()) << "saves report the failure while it lasts";
  EXPECT_EQ(OnDisk("Gold"), "5") << "the file on disk is left whole";

  fs::remove_all(dir / "Data1.tmp");
  EXPECT_TRUE(SaveSystem::FlushSaves());
  EXPECT_FALSE(SaveSystem::SaveFailure());
  EXPECT_EQ(OnDisk("Gold"), "6");
}

TEST_F(BackgroundStoreTest, AGameRunWaitsForTheWriterWhenALevelIsLeftAndWhenItEnds) {
  {
    Engine engine(EngineConfig{.headless = true});
    // Slow enough that a write not waited for is not on disk when the test looks.
    InstallBackgroundSaving(engine, std::chrono::milliseconds(60));
    ASSERT_TRUE(engine.LoadSceneNow("Level 0"));
    SaveSystem::SetInt("Gold", 1);
    SaveSystem::SaveToDisk();
    engine.LoadScene("Main Menu");
    engine.Frame(1.0f / 60.0f);
    EXPECT_EQ(OnDisk("Gold"), "1") << "the level's saves are on disk once it is left";
    SaveSystem::SetInt("Gold", 2);
    SaveSystem::SaveToDisk();
  }
  EXPECT_EQ(OnDisk("Gold"), "2") << "the end of the run (quitting) waits for the writer";
  EXPECT_FALSE(SaveSystem::writerRunning());
}

} // namespace
} // namespace tf::test
