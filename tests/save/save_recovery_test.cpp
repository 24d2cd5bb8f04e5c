// Start-up with an unreadable save file: the bytes are kept under a new name, the backup is
// loaded when it reads, else the store starts empty, and the game starts in every case.
#include "save/save_recovery.h"

#include <unistd.h>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/engine.h"
#include "save/save_error.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "save/startup.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;

// The tests compare the file moved aside with these bytes, to show that it was kept unchanged.
const std::vector<uint8_t> kGarbage = Bytes("\x89PNG not a save file at all");

class RecoveryTest : public StoreTest {
protected:
  // Writes straight to the backup's name, so a backup exists without a save file having been made.
  // "khoj" is the stored form of a value that GetInt returns as 1250.
  void WriteGoodBackup() { SerializatorBinary::SaveBinary(StateOf({{"Gold", "khoj"}}), dir / "Data1.bak"); }
};

TEST_F(RecoveryTest, AGarbageFileIsKeptAsideAndTheStoreStartsEmpty) {
  WriteBytes(SaveFile(), kGarbage);
  OpenSaveStoreAtStartup();
  EXPECT_TRUE(SaveSystem::loaded());
  EXPECT_TRUE(SaveSystem::data()->items().empty());
  // Starting empty does not write a new save file; that waits for the first save.
  EXPECT_THAT(Files(), ElementsAre("Data1.unreadable"));
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), kGarbage);
  ASSERT_FALSE(errors.empty());
  // The first error must tell which file was refused as well as why.
  EXPECT_THAT(errors[0], HasSubstr(SaveFile().string()));
  EXPECT_THAT(errors[0], HasSubstr("SerializedStreamHeader"));  // the reason

  // The game goes on saving; the garbage is never touched.
  SaveSystem::SetInt("Gold", 10);
  SaveSystem::SaveToDisk();
  // The second save is what makes a backup, as the first finds no file in its place. It shows that
  // the usual rotation works again and leaves the kept file alone.
  SaveSystem::SetInt("Gold", 20);
  SaveSystem::SaveToDisk();
  EXPECT_THAT(Files(), ElementsAre("Data1", "Data1.bak", "Data1.unreadable"));
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), kGarbage);
}

TEST_F(RecoveryTest, TheBackupIsLoadedAndRestoredWhenItReads) {
  WriteBytes(SaveFile(), kGarbage);
  WriteGoodBackup();
  OpenSaveStoreAtStartup();
  EXPECT_EQ(PairsOf(*SaveSystem::data()), (Pairs{{"Gold", "khoj"}}));
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 1250);
  // Restored as the save file at once: the next start finds it even without a save.
  EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(SaveFile())), (Pairs{{"Gold", "khoj"}}));
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), kGarbage);
}

TEST_F(RecoveryTest, AnUnreadableBackupIsKeptAsideToo) {
  WriteBytes(SaveFile(), kGarbage);
  WriteBytes(dir / "Data1.bak", Bytes("bad backup"));
  OpenSaveStoreAtStartup();
  EXPECT_TRUE(SaveSystem::loaded());
  EXPECT_TRUE(SaveSystem::data()->items().empty());
  // Both names are free again, so neither bad file can be picked up at the next start.
  EXPECT_THAT(Files(), ElementsAre("Data1.bak.unreadable", "Data1.unreadable"));
  EXPECT_EQ(ReadBytes(dir / "Data1.bak.unreadable"), Bytes("bad backup"));
}

TEST_F(RecoveryTest, AFileThatCannotBeOpenedStopsTheStartAndIsNeverRenamed) {
  // Not being able to open the file says nothing about what it holds: starting from nothing and
  // moving it aside would lose the player's progress.
  struct Case {
    const char* what;
    // A plain function pointer is enough, since the lambdas below capture nothing and get the path
    // as argument.
    void (*make)(const fs::path& file);
  };
  std::vector<Case> cases = {
      {"a link that leads to itself", [](const fs::path& file) { fs::create_symlink(file.filename(), file); }},
  };
  if (::geteuid() != 0)  // permissions do not stop root
    cases.push_back({"a file without read permission", [](const fs::path& file) {
                       WriteBytes(file, kGarbage);
                       fs::permissions(file, fs::perms::none);
                     }});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    c.make(SaveFile());
    // A backup that reads is present on purpose: the start must stop even so, and not fall back to
    // an older state without telling the player.
    WriteGoodBackup();
    try {
      OpenSaveStoreAtStartup();
      ADD_FAILURE() << "the store opened";
    } catch (const SaveError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr("the save file cannot be opened, so the game does not start"));
      EXPECT_THAT(std::string(e.what()), HasSubstr(SaveFile().string()));
    }
    EXPECT_FALSE(SaveSystem::loaded());
    EXPECT_THAT(Files(), ElementsAre("Data1", "Data1.bak")) << "nothing renamed, nothing written";
    std::error_code ignored;
    // Gives back access before the clean-up. On the link that leads to itself this call fails, so
    // the error is taken in a variable and not thrown.
    fs::permissions(SaveFile(), fs::perms::owner_all, ignored);
    // Removes the link itself, as fs::remove does not follow links.
    fs::remove(SaveFile());
    fs::remove(dir / "Data1.bak");
    SaveSystem::Unload();
  }
}

TEST_F(RecoveryTest, ABackupThatCannotBeOpenedIsNeverRenamedEither) {
  WriteBytes(SaveFile(), kGarbage);
  fs::create_symlink("Data1.bak", dir / "Data1.bak");
  EXPECT_THROW(OpenSaveStoreAtStartup(), SaveError);
  // The save file was read and found to be garbage, so it has already been moved aside when the
  // backup stops the start.
  EXPECT_THAT(Files(), ElementsAre("Data1.bak", "Data1.unreadable"));
  EXPECT_TRUE(fs::is_symlink(dir / "Data1.bak"));
}

TEST_F(RecoveryTest, ASaveFileThatIsAFolderIsMovedAsideToo) {
  // Unlike a file without permission, a folder can certainly not be a save, so it is renamed, with
  // its contents, and the start goes on.
  fs::create_directory(SaveFile());
  WriteBytes(SaveFile() / "inside", Bytes("kept"));
  OpenSaveStoreAtStartup();
  EXPECT_TRUE(SaveSystem::loaded());
  EXPECT_THAT(Files(), ElementsAre("Data1.unreadable"));
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable" / "inside"), Bytes("kept"));
  SaveSystem::SetInt("Gold", 1);
  // The name is free again, so a normal file can be written where the folder was.
  EXPECT_NO_THROW(SaveSystem::SaveToDisk());
}

TEST_F(RecoveryTest, ASecondUnreadableFileNeverOverwritesTheFirst) {
  WriteBytes(SaveFile(), kGarbage);
  OpenSaveStoreAtStartup();
  // Ends the first run; the second start then has to read the file anew.
  SaveSystem::Unload();
  WriteBytes(SaveFile(), Bytes("second garbage"));
  OpenSaveStoreAtStartup();
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), kGarbage);
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable-2"), Bytes("second garbage"));
}

TEST_F(RecoveryTest, AReadableFileOpensAsUsualAndLaterInitializeCallsDoNothing) {
  SerializatorBinary::SaveBinary(StateOf({{"Gold", "khoj"}}), SaveFile());
  OpenSaveStoreAtStartup();
  EXPECT_TRUE(errors.empty());
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 1250);
  // This change is only in memory. If the Initialize call below read the file again, the value
  // would be back at 1250.
  SaveSystem::SetInt("Gold", 5);
  SaveSystem::Initialize("Data1");  // the consent controller's own call
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 5);
  // No backup has appeared, so nothing was saved along the way.
  EXPECT_THAT(Files(), ElementsAre("Data1"));
}

TEST_F(RecoveryTest, AGarbageSaveFileLeavesTheGameStartingHeadless) {
  WriteBytes(SaveFile(), kGarbage);
  OpenSaveStoreAtStartup();
  Engine engine;
  engine.LoadSceneNow("Preload");
  // Half a second of game time, so that start-up code running over several frames is covered as
  // well.
  for (int i = 0; i < 30; ++i) engine.Frame(1 / 60.f);
  EXPECT_EQ(SceneManager::ActiveSceneName(), "Preload");
  EXPECT_TRUE(SaveSystem::loaded());
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), kGarbage);
}

} // namespace
} // namespace tf::test
