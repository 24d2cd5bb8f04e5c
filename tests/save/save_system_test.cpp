// The key/value store: opening, typed setters and getters with their defaults, scrambling,
// and when the file is written.
#include "save/save_system.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "runtime/core/storage_flush.h"
#include "save/save_error.h"
#include "save/serializator_binary.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// Each test starts with an open, empty store: StoreTest's constructor points the data folder at a
// fresh directory and closes whatever store was open, and this constructor then opens Data1 there.
// The store is static, so a test plays a later session by calling Unload and then Open. Checks
// look at it through the typed getters, the scrambled text in memory and the files on disk.
class SaveSystemTest : public StoreTest {
protected:
  SaveSystemTest() { Open(); }
  /// The stored (scrambled) value of `key` in memory.
  std::string Stored(std::string_view key) const { return *SaveSystem::data()->Find(key)->Value; }
};

TEST_F(SaveSystemTest, OpensEmptyWithoutAFileAndWritesNothingUntilSaved) {
  EXPECT_TRUE(SaveSystem::loaded());
  EXPECT_EQ(SaveSystem::file(), "Data1");
  EXPECT_EQ(SaveSystem::GetPath(), dir / "Data1");
  EXPECT_TRUE(SaveSystem::data()->items().empty());
  SaveSystem::SaveToDisk();  // no pairs: no file
  SaveSystem::SetInt("Gold", 5);
  EXPECT_TRUE(Files().empty());
  SaveSystem::SaveToDisk();
  EXPECT_EQ(Files(), std::vector<std::string>{"Data1"});
  EXPECT_THAT(infos.back(), HasSubstr("[SaveGame] --> Save game data: " + (dir / "Data1").string()));
}

TEST_F(SaveSystemTest, EverySaveThatWritesTheFileAsksForItToBeMadeToLast) {
  int flushes = 0;
  StorageFlush::SetHandler([&] { ++flushes; });
  SaveSystem::SaveToDisk();  // no pairs: nothing written, nothing to flush
  EXPECT_EQ(flushes, 0);
  SaveSystem::SetInt("Gold", 5);
  SaveSystem::SaveToDisk();
  SaveSystem::SetInt("Gold", 6);
  SaveSystem::SaveToDisk();
  // The handler is global and refers to the local counter, so it has to be removed before the test
  // returns.
  StorageFlush::SetHandler({});
  EXPECT_EQ(flushes, 2);
}

TEST_F(SaveSystemTest, ASecondInitializeKeepsTheFirstFile) {
  SaveSystem::SetInt("Gold", 5);
  // The fixture already opened Data1, so this call must neither switch files nor drop the unsaved
  // Gold.
  SaveSystem::Initialize("Other");
  EXPECT_EQ(SaveSystem::file(), "Data1");
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 5);
}

TEST_F(SaveSystemTest, LoadsAnExistingFileAndLogsIt) {
  SaveSystem::SetString("Name", "Zo\xC3\xAB");
  SaveSystem::SetFloat("Volume", 0.25f);
  SaveSystem::SaveToDisk();
  // Initialize keeps the first file while a store is open, so Unload has to come first for Open to
  // read the file back.
  SaveSystem::Unload();
  Open();
  EXPECT_EQ(SaveSystem::GetString("Name"), "Zo\xC3\xAB");
  EXPECT_EQ(SaveSystem::GetFloat("Volume"), 0.25f);
  EXPECT_THAT(infos.back(), HasSubstr("[SaveGame] --> Loading the save file: " + (dir / "Data1").string()));
}

TEST_F(SaveSystemTest, AnUnreadableFileFailsInitializeAndLeavesTheStoreClosed) {
  SaveSystem::Unload();
  WriteBytes(SaveFile(), Bytes("not a save file"));
  try {
    Open();
    FAIL() << "an unreadable file was opened";
  } catch (const SaveError& e) {
    EXPECT_THAT(std::string(e.what()), HasSubstr((dir / "Data1").string()));
    EXPECT_THAT(std::string(e.what()), HasSubstr("SerializedStreamHeader"));
  }
  EXPECT_FALSE(SaveSystem::loaded());
  // After the failed Initialize a getter throws, as on a store that was not opened, rather than
  // answering with a default.
  EXPECT_THROW(SaveSystem::GetInt("Gold"), SaveError);
}

TEST_F(SaveSystemTest, AFailedSaveNeverThrowsKeepsTheStoreAndTheFileAndRetries) {
  SaveSystem::SetInt("Gold", 5);
  ASSERT_TRUE(SaveSystem::SaveToDisk());
  const auto onDisk = ReadBytes(SaveFile());
  // The new contents cannot be written (as on a full disk or a read-only folder; a folder in the
  // way of the temporary file fails also for root).
  fs::create_directory(dir / "Data1.tmp");
  // The file inside matters because fs::remove deletes an empty folder but refuses a full one; for
  // the same reason the obstacle is cleared with remove_all below.
  WriteBytes(dir / "Data1.tmp" / "in the way", Bytes("x"));
  errors.clear();
  for (int gold : {6, 7, 8}) {
    SaveSystem::SetInt("Gold", gold);
    // Starts as true so that the check below passes only when SaveToDisk really returned false.
    bool saved = true;
    EXPECT_NO_THROW(saved = SaveSystem::SaveToDisk());
    EXPECT_FALSE(saved);
  }
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 8) << "the store in memory stays authoritative";
  ASSERT_EQ(errors.size(), 1u) << "logged once";
  EXPECT_THAT(errors[0], HasSubstr((dir / "Data1").string()));
  EXPECT_THAT(errors[0], HasSubstr("Data1.tmp"));
  ASSERT_TRUE(SaveSystem::SaveFailure());
  EXPECT_EQ(ReadBytes(SaveFile()), onDisk) << "the file on disk is left whole";

  fs::remove_all(dir / "Data1.tmp");
  EXPECT_TRUE(SaveSystem::SaveToDisk());
  EXPECT_FALSE(SaveSystem::SaveFailure());
  // Read from the file, not the store: the retry wrote the latest value, 8, and the 6 and 7 of the
  // failed saves did not reach the disk.
  EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(SaveFile())), (Pairs{{"Gold", SaveSystem::Crypt("8")}}));
}

TEST_F(SaveSystemTest, UseBeforeInitializeIsAnError) {
  SaveSystem::Unload();
  EXPECT_THROW(SaveSystem::HasKey("Gold"), SaveError);
  EXPECT_THROW(SaveSystem::SetInt("Gold", 1), SaveError);
  // With no store open even SaveToDisk throws, whereas a failed write is reported by returning
  // false.
  EXPECT_THROW(SaveSystem::SaveToDisk(), SaveError);
  EXPECT_EQ(SaveSystem::Crypt("1250"), "khoj");  // needs no store
}

TEST_F(SaveSystemTest, IntegersReadTheirDefaultWhenAbsentAndZeroWhenNotANumber) {
  EXPECT_EQ(SaveSystem::GetInt("X", 7), 7);
  SaveSystem::SetString("X", "seven");
  // The key exists now, so the default 7 no longer applies: text that is not a number reads as 0.
  EXPECT_EQ(SaveSystem::GetInt("X", 7), 0);
  SaveSystem::SetInt("X", -42);
  EXPECT_EQ(SaveSystem::GetInt("X", 7), -42);
  EXPECT_EQ(Stored("X"), SaveSystem::Crypt("-42"));
}

TEST_F(SaveSystemTest, BoolsAreOneAndZero) {
  SaveSystem::SetBool("B", true);
  EXPECT_TRUE(SaveSystem::GetBool("B"));
  EXPECT_EQ(Stored("B"), SaveSystem::Crypt("1"));
  SaveSystem::SetBool("B", false);
  EXPECT_EQ(Stored("B"), SaveSystem::Crypt("0"));
  SaveSystem::SetString("B", "true");
  // "true" is not the stored form of a set bool, and since the key is present the default is not
  // used either.
  EXPECT_FALSE(SaveSystem::GetBool("B", true));
  EXPECT_TRUE(SaveSystem::GetBool("Absent", true));
}

TEST_F(SaveSystemTest, VectorsAndColoursNeedTheirNumberOfParts) {
  SaveSystem::SetString("P", "1|2");
  // "1|2" splits into two parts: one too few for a Vec3, which gives the default, but right for a
  // Vec2.
  EXPECT_EQ(SaveSystem::GetVector3("P"), Vec3());
  EXPECT_EQ(SaveSystem::GetVector2("P"), Vec2(1, 2));
  EXPECT_EQ(SaveSystem::GetVector3("P", Vec3(9, 9, 9)), Vec3(9, 9, 9));
  SaveSystem::SetVector3("P", Vec3(0.5f, -1, 3));
  EXPECT_EQ(Stored("P"), SaveSystem::Crypt("0.5|-1|3"));
  EXPECT_EQ(SaveSystem::GetVector3("P"), Vec3(0.5f, -1, 3));
  SaveSystem::SetString("P", "1|x|3");  // a part that does not parse is 0
  EXPECT_EQ(SaveSystem::GetVector3("P"), Vec3(1, 0, 3));
  SaveSystem::SetString("P", "1,5|2|3");  // written under a comma locale
  // The bar separates the parts, so a comma inside a part can be taken as the decimal point: "1,5"
  // gives 1.5.
  EXPECT_EQ(SaveSystem::GetVector3("P"), Vec3(1.5f, 2, 3));

  EXPECT_EQ(SaveSystem::GetColor("C"), Color(1, 1, 1, 1));
  SaveSystem::SetColor("C", Color(0.25f, 0.5f, 0.75f, 1));
  EXPECT_EQ(SaveSystem::GetColor("C"), Color(0.25f, 0.5f, 0.75f, 1));
  SaveSystem::SetString("C", "1|1|1");
  // Three parts are one short of a colour, so the whole default is returned rather than a partly
  // filled colour.
  EXPECT_EQ(SaveSystem::GetColor("C", Color(0, 0, 0, 0)), Color(0, 0, 0, 0));
  SaveSystem::SetVector2("V", Vec2(-0.125f, 8));
  EXPECT_EQ(SaveSystem::GetVector2("V"), Vec2(-0.125f, 8));
}

TEST_F(SaveSystemTest, FloatsUseAPointAndReadACommaToo) {
  SaveSystem::SetFloat("Volume", 0.75f);
  EXPECT_EQ(Stored("Volume"), SaveSystem::Crypt("0.75"));
  SaveSystem::SetString("Volume", "0,75");
  EXPECT_EQ(SaveSystem::GetFloat("Volume"), 0.75f);
  SaveSystem::SetString("Volume", "loud");
  EXPECT_EQ(SaveSystem::GetFloat("Volume", 1), 0.0f);
  EXPECT_EQ(SaveSystem::GetFloat("Absent", 1), 1.0f);
}

TEST_F(SaveSystemTest, EmptyNamesAreIgnoredAndAnsweredWithDefaults) {
  SaveSystem::SetInt("", 5);
  SaveSystem::SetString("", "x");
  EXPECT_TRUE(SaveSystem::data()->items().empty());
  EXPECT_FALSE(SaveSystem::HasKey(""));
  EXPECT_EQ(SaveSystem::GetInt("", 3), 3);
  EXPECT_EQ(SaveSystem::GetString("", "d"), "d");
}

TEST_F(SaveSystemTest, KeysAreCaseSensitiveAndKeepTrailingSpaces) {
  SaveSystem::SetInt("Max Score ", 1);
  EXPECT_TRUE(SaveSystem::HasKey("Max Score "));
  EXPECT_FALSE(SaveSystem::HasKey("Max Score"));
  EXPECT_FALSE(SaveSystem::HasKey("max score "));
}

TEST_F(SaveSystemTest, AKeyWrittenTwiceKeepsItsFirstPosition) {
  SaveSystem::SetInt("A", 1);
  SaveSystem::SetInt("B", 2);
  SaveSystem::SetInt("A", 3);
  const auto& items = SaveSystem::data()->items();
  ASSERT_EQ(items.size(), 2u);
  // The second write of A replaces its value in place; removing and appending it would put B
  // first.
  EXPECT_EQ(items[0].Key, "A");
  EXPECT_EQ(SaveSystem::GetInt("A"), 3);
  EXPECT_EQ(items[1].Key, "B");
}

TEST_F(SaveSystemTest, NullTextsFromForeignFilesReadAsEmpty) {
  // A file written elsewhere may hold null keys and values; .NET's store would crash on them.
  SerializatorBinary::SaveBinary(StateOf({{std::nullopt, "x"}, {"Null Value", std::nullopt}}), SaveFile());
  SaveSystem::Unload();
  Open();
  EXPECT_TRUE(SaveSystem::HasKey("Null Value"));
  // A present key with a null value counts as empty text, not as absent, so both defaults are
  // passed over: "" for the string and 0 for the number.
  EXPECT_EQ(SaveSystem::GetString("Null Value", "d"), "");
  EXPECT_EQ(SaveSystem::GetInt("Null Value", 4), 0);
  SaveSystem::SetInt("Null Value", 4);
  EXPECT_EQ(SaveSystem::GetInt("Null Value"), 4);
  EXPECT_EQ(SaveSystem::data()->items().size(), 2u);
}

// Writes counted through StorageFlush, which every write of the store (no writer running) asks for.
TEST_F(SaveSystemTest, HeldSavesAreWrittenOnceWhenTheLastHoldEndsWithTheLatestValues) {
  int writes = 0;
  StorageFlush::SetHandler([&] { ++writes; });
  SaveSystem::HoldSaves();
  // Holds are counted: two calls need two releases, which is why the first ReleaseSaves leaves no
  // file.
  SaveSystem::HoldSaves();
  SaveSystem::SetInt("Gold", 5);
  // A held save reports true although nothing is on disk yet; the request is remembered for the
  // last release.
  EXPECT_TRUE(SaveSystem::SaveToDisk());
  SaveSystem::SetInt("Gold", 6);
  EXPECT_TRUE(SaveSystem::SaveToDisk());
  SaveSystem::ReleaseSaves();
  EXPECT_TRUE(Files().empty());
  SaveSystem::ReleaseSaves();
  EXPECT_EQ(writes, 1);
  SaveSystem::ReleaseSaves();  // one too many: nothing more is written, and saves write at once
  EXPECT_EQ(writes, 1);
  SaveSystem::SaveToDisk();
  EXPECT_EQ(writes, 2);
  StorageFlush::SetHandler({});
  SaveSystem::Unload();
  Open();
  // The single write took the values at the time of the release: 6, not the 5 present when the
  // first save was asked for.
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 6);
}

TEST_F(SaveSystemTest, AHoldWithNoSaveAskedForWritesNothing) {
  SaveSystem::SetInt("Gold", 5);
  SaveSystem::HoldSaves();
  // A release writes only if a save was asked for during the hold, so the new Gold stays in
  // memory.
  SaveSystem::ReleaseSaves();
  EXPECT_TRUE(Files().empty());
}

TEST_F(SaveSystemTest, FlushingSavingNowAndClosingWriteAHeldSaveAtOnce) {
  int writes = 0;
  StorageFlush::SetHandler([&] { ++writes; });
  SaveSystem::HoldSaves();
  SaveSystem::SetInt("Gold", 5);
  SaveSystem::SaveToDisk();
  EXPECT_TRUE(SaveSystem::FlushSaves());
  EXPECT_EQ(writes, 1);
  SaveSystem::SetInt("Gold", 6);
  // SaveNow writes despite the hold and needs no earlier SaveToDisk.
  EXPECT_TRUE(SaveSystem::SaveNow());
  EXPECT_EQ(writes, 2);
  SaveSystem::SetInt("Gold", 7);
  SaveSystem::SaveToDisk();
  // Closing must not lose a save asked for under a hold; the 7 is read back from the file below.
  SaveSystem::Unload();
  EXPECT_EQ(writes, 3);
  SaveSystem::ReleaseSaves();  // the hold ended with the store: nothing is left to write
  EXPECT_EQ(writes, 3);
  StorageFlush::SetHandler({});
  Open();
  EXPECT_EQ(SaveSystem::GetInt("Gold"), 7);
}

TEST_F(SaveSystemTest, FileNamesMustBePlain) {
  // An open store keeps its first file when Initialize is called again, so the names are tried on
  // a closed one.
  SaveSystem::Unload();
  for (const char* name : {"", "../Data1", "sub/Data1", "/etc/passwd", ".."}) {
    EXPECT_THROW(SaveSystem::Initialize(name), SaveError) << name;
    EXPECT_FALSE(SaveSystem::loaded());
  }
}

} // namespace
} // namespace tf::test
