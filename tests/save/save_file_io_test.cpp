// Replacing the save file: the previous file kept as backup, failures that leave the old file
// whole, and a writer killed at random moments (also the store's writer thread, busy with the
// game's saves) that never leaves an unreadable or an old store.
#include "save/save_file_io.h"

#include <signal.h>
#include <sys/wait.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <cstring>
#include <random>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/save_error.h"
#include "save/save_file_format.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "save/save_test_support.h"
#include "support/full_disk.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// Saves small stores to real files and reads them back, looking after each step at the file itself
// and at its neighbours with the suffixes .bak, .tmp and .unreadable. The failure tests keep the
// old file's bytes, provoke an error and compare the bytes again. The last two tests fork a child
// that saves in an endless loop, kill it after a random delay and load what it left behind. There
// a rising counter stored with each save links the rounds: each child continues above the last
// value found on disk, so a smaller value means that an older store came back.
Pairs OnePair(const std::string& value) { return {{"Gold", value}}; }

TEST(SaveFileIo, EachSaveKeepsThePreviousFileAsBackup) {
  TempDir dir;
  const auto file = dir / "Data1";
  SerializatorBinary::SaveBinary(StateOf(OnePair("a")), file);
  // The first save has no earlier file to keep, so no backup may appear.
  EXPECT_FALSE(fs::exists(dir / "Data1.bak"));
  SerializatorBinary::SaveBinary(StateOf(OnePair("b")), file);
  SerializatorBinary::SaveBinary(StateOf(OnePair("c")), file);
  EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(file)), OnePair("c"));
  // The backup is one generation deep: after a, b and c the file holds c, the backup b, and a is
  // gone.
  EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(dir / "Data1.bak")), OnePair("b"));
  EXPECT_FALSE(fs::exists(dir / "Data1.tmp"));
}

TEST(SaveFileIo, ASaveFileThatIsALinkIsWrittenThroughIt) {
  // The player keeps the save elsewhere (a synced folder) and links it into the data folder.
  struct Case {
    const char* what;
    // With targetExists false the link dangles, so the save has to create the target and there is
    // no old content to back up.
    bool relative, targetExists;
  };
  for (const Case& c : {Case{"absolute link", false, true}, Case{"relative link", true, true},
                        Case{"link to a file not made yet", false, false}}) {
    SCOPED_TRACE(c.what);
    // Two folders let the listing at the end tell files made beside the link from files made
    // beside its target.
    TempDir data, elsewhere;
    const auto target = elsewhere / "real save";
    if (c.targetExists) SerializatorBinary::SaveBinary(StateOf(OnePair("old")), target);
    // A relative link is resolved from the folder that holds it, so the target path is computed
    // relative to the data folder.
    fs::create_symlink(c.relative ? fs::relative(target, data.path()) : target, data / "Data1");
    SerializatorBinary::SaveBinary(StateOf(OnePair("new")), data / "Data1");
    EXPECT_TRUE(fs::is_symlink(data / "Data1")) << "the link was replaced by a plain file";
    EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(target)), OnePair("new"));
    EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(data / "Data1")), OnePair("new"));
    if (c.targetExists) {
      // The backup takes the target's name and lies beside the target, not beside the link.
      EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(elsewhere / "real save.bak")), OnePair("old"));
    }
    EXPECT_FALSE(fs::exists(elsewhere / "real save.tmp"));
    std::vector<std::string> inData;
    for (const auto& e : fs::directory_iterator(data.path())) inData.push_back(e.path().filename().string());
    // The link must be the sole entry, which rules out a backup or temporary file in the data
    // folder.
    EXPECT_EQ(inData, std::vector<std::string>{"Data1"});
  }
}

TEST(SaveFileIo, AFailedSaveLeavesTheOldFileWhole) {
  TempDir dir;
  const auto file = dir / "Data1";
  SerializatorBinary::SaveBinary(StateOf(OnePair("old")), file);
  const auto before = ReadBytes(file);

  // A folder with the temporary file's name blocks its creation, even for root, whom file
  // permissions would not stop.
  fs::create_directory(dir / "Data1.tmp");  // the temporary file cannot be created
  try {
    SerializatorBinary::SaveBinary(StateOf(OnePair("new")), file);
    FAIL() << "the save reported success";
  } catch (const SaveError& e) {
    EXPECT_THAT(std::string(e.what()), HasSubstr((dir / "Data1.tmp").string()));
  }
  EXPECT_EQ(ReadBytes(file), before);
  // The blocking folder has to go first, or the later check that no temporary file remains would
  // find it.
  fs::remove(dir / "Data1.tmp");

  // A store the reader would refuse is not written either.
  EXPECT_THROW(SerializatorBinary::SaveBinary(StateOf(OnePair(std::string(kMaxSaveFileBytes, 'x'))), file), SaveError);
  // The value alone has kMaxSaveFileBytes characters, so with the format's own bytes around it the
  // file would exceed the limit; the old file must survive this refusal too.
  EXPECT_EQ(ReadBytes(file), before);
  EXPECT_FALSE(fs::exists(dir / "Data1.tmp"));

  EXPECT_THROW(SerializatorBinary::SaveBinary(StateOf(OnePair("x")), dir / "missing" / "Data1"), SaveError);
}

TEST(SaveFileIo, OnAFullDiskASaveLeavesTheOldFileWholeAndSaysWhy) {
  // A full tmpfs (root only) and a file-size limit (anyone): the write fails part of the way.
  for (bool tmpfs : {true, false}) {
    SCOPED_TRACE(tmpfs ? "64 KiB tmpfs" : "file-size limit");
    TempDir dir;
    // Declared after dir, so it is destroyed first, before the folder it was given is removed.
    SmallTmpfs disk(dir.path());
    // Without the mount this round has no disk to fill and is skipped; the file-size round needs
    // no mount and still runs.
    if (tmpfs && !disk.mounted()) continue;
    const auto file = dir / "Data1";
    SerializatorBinary::SaveBinary(StateOf(OnePair("old")), file);
    const auto before = ReadBytes(file);
    std::optional<FileSizeLimit> limit;
    // The disk is filled, or the limit set, only after the old save is written and read, so just
    // the second save meets the shortage.
    if (tmpfs) disk.Fill();
    else limit.emplace(16);
    try {
      SerializatorBinary::SaveBinary(StateOf(OnePair(std::string(20000, 'n'))), file);
      FAIL() << "the save reported success";
    } catch (const SaveError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr("cannot write " + (dir / "Data1.tmp").string()));
    }
    // Lifts the limit before the checks; if the test leaves early through FAIL, the optional's
    // destructor does it.
    limit.reset();
    EXPECT_EQ(ReadBytes(file), before);
    // The write fails after the temporary file's name is in use, so this checks that no partial
    // file stays behind.
    EXPECT_FALSE(fs::exists(dir / "Data1.tmp"));
  }
}

TEST(SaveFileIo, AFifoOrAFolderInTheFilesPlaceIsRefusedAtOnce) {
  TempDir dir;
  // Opening a FIFO for reading normally blocks until a writer opens it, and here none ever does,
  // so a plain blocking open would hang the test.
  ASSERT_EQ(::mkfifo((dir / "fifo").c_str(), 0600), 0);
  fs::create_directory(dir / "folder");
  for (const char* name : {"fifo", "folder"}) {
    try {
      ReadFileBounded(dir / name, 100);
      FAIL() << name << " was read";
    } catch (const SaveError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr("is not a regular file"));
      EXPECT_EQ(e.kind(), SaveError::Kind::Invalid);
    }
  }
}

TEST(SaveFileIo, ReadingRefusesFilesAboveTheLimitAndMissingFiles) {
  TempDir dir;
  WriteBytes(dir / "big", std::vector<uint8_t>(101, 0));
  EXPECT_THROW(ReadFileBounded(dir / "big", 100), SaveError);
  // The limit is inclusive: 101 bytes are refused at a limit of 100 and read at 101.
  EXPECT_EQ(ReadFileBounded(dir / "big", 101).size(), 101u);
  try {
    SerializatorBinary::LoadBinary(dir / "none");
    FAIL();
  } catch (const SaveError& e) {
    EXPECT_THAT(std::string(e.what()), HasSubstr((dir / "none").string()));
  }
}

TEST(SaveFileIo, MovingAsideNeverOverwrites) {
  TempDir dir;
  WriteBytes(dir / "Data1", Bytes("first"));
  EXPECT_EQ(MoveAside(dir / "Data1"), dir / "Data1.unreadable");
  WriteBytes(dir / "Data1", Bytes("second"));
  // The plain suffix is taken by the first file, so the second gets -2, and both contents must
  // still be there afterwards.
  EXPECT_EQ(MoveAside(dir / "Data1"), dir / "Data1.unreadable-2");
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), Bytes("first"));
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable-2"), Bytes("second"));
  EXPECT_FALSE(fs::exists(dir / "Data1"));
}

TEST(SaveFileIo, AWriterKilledAtRandomMomentsNeverLeavesAnUnreadableStore) {
  TempDir dir;
  Paths::SetDataDir(dir.path());
  Log::SetQuiet(true);
  // Drops any store left open in this process, so that Initialize starts from the new data folder.
  SaveSystem::Unload();
  SaveSystem::Initialize("Data1");
  for (int i = 0; i < 100; ++i) SaveSystem::SetInt("Max Score " + std::to_string(i), i);
  // Puts a complete store on disk before the first fork; a child killed before its first save
  // would otherwise leave nothing to load.
  SaveSystem::SaveToDisk();

  std::mt19937 random(2024);
  int lastCounter = -1;
  int rounds = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    ++rounds;
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    // The child starts with a copy of the parent's store in memory and must never return into the
    // test framework, so it leaves only by the kill or by _exit.
    if (child == 0) {
      // Saves as fast as it can, each file a different size, until it is killed.
      for (int counter = lastCounter + 1;; ++counter) {
        SaveSystem::SetInt("Counter", counter);
        // The length runs from 0 to 2999 and starts again, so counter 2999 gives the longest
        // padding and 3000 none; files both grow and shrink.
        SaveSystem::SetString("Padding", std::string(size_t(counter % 3000), 'p'));
        try {
          SaveSystem::SaveToDisk();
        } catch (...) {
          _exit(3);
        }
      }
    }
    ::usleep(useconds_t(500 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // A child that gave up with _exit(3) after a failed save was not ended by a signal, so it is
    // reported here rather than counted as a kill.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself (status " << status << ")";

    DataState state;
    ASSERT_NO_THROW(state = SerializatorBinary::LoadBinary(dir / "Data1")) << "round " << rounds;
    EXPECT_GE(state.items().size(), 100u);
    // The counter is absent if every child so far died before finishing a save.
    if (const SaveData* counter = state.Find("Counter")) {
      const int value = SaveSystem::intParse(SaveSystem::Crypt(*counter->Value));
      // Equality is allowed: a child killed before its first completed save leaves the previous
      // round's value in place.
      EXPECT_GE(value, lastCounter) << "a save went back in time";
      lastCounter = value;
    }
    if (fs::exists(dir / "Data1.bak")) {
      EXPECT_NO_THROW(SerializatorBinary::LoadBinary(dir / "Data1.bak"));
    }
  }
  EXPECT_GT(rounds, 5);
  SaveSystem::Unload();
  Log::SetQuiet(false);
}

/// The counters a killed child wrote to `fd` (each a whole int) until it died.
std::vector<int> CountersFrom(int fd) {
  std::vector<int> counters;
  std::vector<char> bytes;
  char buffer[4096];
  // read returns 0 only when every write end is closed, so the caller must close its own copy and
  // reap the child first; otherwise this loop would wait forever. An interrupted read is retried.
  for (ssize_t n; (n = ::read(fd, buffer, sizeof buffer)) != 0;) {
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    bytes.insert(bytes.end(), buffer, buffer + n);
  }
  // The bytes are regrouped after reading because a read may end inside an int; with a 4-byte int,
  // 10 bytes give two counters and the last 2 are dropped.
  for (size_t at = 0; at + sizeof(int) <= bytes.size(); at += sizeof(int)) {
    int value = 0;
    std::memcpy(&value, bytes.data() + at, sizeof value);
    counters.push_back(value);
  }
  return counters;
}

TEST(SaveFileIo, AGameKilledWhileItsWriterThreadIsBusyLeavesACompleteRecentStore) {
  TempDir dir;
  Paths::SetDataDir(dir.path());
  Log::SetQuiet(true);
  SaveSystem::Unload();
  SaveSystem::Initialize("Data1");
  for (int i = 0; i < 100; ++i) SaveSystem::SetInt("Max Score " + std::to_string(i), i);
  SaveSystem::SaveToDisk();

  std::mt19937 random(2025);
  int lastCounter = -1;
  int rounds = 0, confirmedRounds = 0;
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(1500);
  while (std::chrono::steady_clock::now() < until) {
    ++rounds;
    int confirmations[2];
    // A new pipe for each round keeps one child's confirmations apart from the next child's.
    ASSERT_EQ(::pipe(confirmations), 0);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // The game's way of saving: every change handed to the writer thread (slowed a little, so it
      // is busy nearly all the time and most saves are merged); now and then the game waits for
      // it, as on leaving a level, and then tells the parent which save is surely on disk.
      ::close(confirmations[0]);
      // The writer is started in the child because fork copies only the calling thread; one
      // started in the parent would not run here.
      SaveSystem::StartWriter(SaveWriter::Mode::Thread, std::chrono::milliseconds(1));
      for (int counter = lastCounter + 1;; ++counter) {
        SaveSystem::SetInt("Counter", counter);
        SaveSystem::SetString("Padding", std::string(size_t(counter % 3000), 'p'));
        try {
          SaveSystem::SaveToDisk();
          // Only a flush that returned true is confirmed. A child starting at 131 waits first at
          // 150, and the saves in between are never confirmed.
          if (counter % 25 == 0 && SaveSystem::FlushSaves())
            if (::write(confirmations[1], &counter, sizeof counter) != sizeof counter) _exit(4);
        } catch (...) {
          _exit(3);
        }
      }
    }
    ::close(confirmations[1]);
    ::usleep(useconds_t(500 + random() % 20000));
    ::kill(child, SIGKILL);
    int status = 0;
    ::waitpid(child, &status, 0);
    // The child is dead and the parent's write end is closed, so this reads to the end of the pipe
    // without blocking.
    const std::vector<int> confirmed = CountersFrom(confirmations[0]);
    ::close(confirmations[0]);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the saving process stopped by itself (status " << status << ")";

    DataState state;
    ASSERT_NO_THROW(state = SerializatorBinary::LoadBinary(dir / "Data1")) << "round " << rounds;
    EXPECT_GE(state.items().size(), 100u);
    if (const SaveData* counter = state.Find("Counter")) {
      const int value = SaveSystem::intParse(SaveSystem::Crypt(*counter->Value));
      EXPECT_GE(value, lastCounter) << "a save went back in time";
      if (!confirmed.empty()) {
        ++confirmedRounds;
        // The child counts upwards, so the last confirmation is the highest. After a confirmed 150
        // the file may hold 163, since later saves can also land, but not 149.
        EXPECT_GE(value, confirmed.back()) << "a save the game waited for is not on disk";
      }
      lastCounter = value;
    } else {
      // With no counter on disk no save by a child has landed, so a confirmation would have been
      // false.
      EXPECT_TRUE(confirmed.empty()) << "a save the game waited for is not on disk";
    }
    if (fs::exists(dir / "Data1.bak")) {
      EXPECT_NO_THROW(SerializatorBinary::LoadBinary(dir / "Data1.bak"));
    }
  }
  EXPECT_GT(rounds, 5);
  // Without a confirmed round the comparison with confirmed saves would never have run, and the
  // test would pass without checking it.
  EXPECT_GT(confirmedRounds, 0) << "no round reached a save the game waited for";
  SaveSystem::Unload();
  Log::SetQuiet(false);
}

} // namespace
} // namespace tf::test
