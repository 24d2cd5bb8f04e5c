// `treadfire save show|get|set`: output, exit codes, --data-dir anywhere, usage errors, and a
// file written by `save set` that .NET reads with the pairs `save show --raw` prints.
#include "app/save_command.h"

#include <sstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/save_file_format.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "save/save_test_support.h"
#include "support/app_run.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// What one call of the command left behind. The two streams are kept apart so a test can tell the
// data meant for a reader from the messages about it.
struct CommandRun {
  int code;
  std::string out, err;
};

class SaveCommandTest : public ::testing::Test {
protected:
  // Runs the command in this process with string streams in place of the real ones. It adds no
  // folder of its own: only the usage-error cases call it without naming one.
  CommandRun Save(std::vector<std::string> words) {
    std::ostringstream out, err;
    const int code = RunSaveCommand(words, out, err);
    return {code, out.str(), err.str()};
  }
  /// `words` with "--data-dir DIR" appended.
  CommandRun SaveHere(std::vector<std::string> words) {
    // The option goes last, so words that contain "--" would turn it into plain words. Tests of
    // "--" therefore call Save and put the folder first.
    words.push_back("--data-dir");
    words.push_back(dir.path().string());
    return Save(std::move(words));
  }
  // Reads the store back through the command's own output. A wrong exit code is recorded but does
  // not stop the parse, which throws if the output is not JSON.
  Pairs Shown(bool raw = false) {
    const CommandRun r = SaveHere(raw ? std::vector<std::string>{"save", "show", "--raw"} : std::vector<std::string>{"save", "show"});
    EXPECT_EQ(r.code, 0) << r.err;
    return PairsFromJson(nlohmann::json::parse(r.out));
  }

  // GoogleTest builds a new fixture for each test, so every test starts with no save file.
  TempDir dir;
};

TEST_F(SaveCommandTest, SetThenGetAndShow) {
  EXPECT_EQ(SaveHere({"save", "set", "Gold", "1250"}).code, 0);
  EXPECT_EQ(SaveHere({"save", "set", "Name", "Zo\xC3\xAB \xF0\x9F\x9A\x80"}).code, 0);
  // Setting a key again replaces its value: 1250, then -5, leaves one Gold pair.
  EXPECT_EQ(SaveHere({"save", "set", "Gold", "-5"}).code, 0);  // a negative number is a word
  const CommandRun get = SaveHere({"save", "get", "Gold"});
  EXPECT_EQ(get.code, 0);
  EXPECT_EQ(get.out, "-5\n");
  EXPECT_EQ(Shown(), (Pairs{{"Gold", "-5"}, {"Name", "Zo\xC3\xAB \xF0\x9F\x9A\x80"}}));
  // Only the values go through Crypt; the keys are stored as they are.
  EXPECT_EQ(Shown(true), (Pairs{{"Gold", SaveSystem::Crypt("-5")}, {"Name", SaveSystem::Crypt("Zo\xC3\xAB \xF0\x9F\x9A\x80")}}));
  // The store the game reads: the same pairs, values scrambled.
  EXPECT_EQ(PairsOf(SerializatorBinary::LoadBinary(dir / "Data1")), Shown(true));
}

TEST_F(SaveCommandTest, ShowPrintsOnePairPerLineAsAsciiJson) {
  SerializatorBinary::SaveBinary(StateOf({{"Gold", "khoj"}, {"Null", std::nullopt}, {"\xE2\x9C\x93", "\"q\""}}),
                                 dir / "Data1");
  const CommandRun r = SaveHere({"save", "show", "--raw"});
  EXPECT_EQ(r.out,
            "[\n"
            "  [\"Gold\", \"khoj\"],\n"
            "  [\"Null\", null],\n"
            "  [\"\\u2713\", \"\\\"q\\\"\"]\n"
            "]\n");
}

TEST_F(SaveCommandTest, DataDirStandsAnywhere) {
  const std::string d = dir.path().string();
  EXPECT_EQ(Save({"--data-dir", d, "save", "set", "A", "1"}).code, 0);
  EXPECT_EQ(Save({"save", "--data-dir", d, "set", "B", "2"}).code, 0);
  EXPECT_EQ(Save({"save", "set", "C", "3", "--data-dir=" + d}).code, 0);
  EXPECT_EQ(Save({"save", "get", "--data-dir", d, "B"}).out, "2\n");
  EXPECT_EQ(Save({"--data-dir", d, "save", "show"}).code, 0);
  // Checked before the "--" lines below, which add a fourth pair to the same store.
  EXPECT_EQ(Shown(), (Pairs{{"A", "1"}, {"B", "2"}, {"C", "3"}}));
  // Here "--raw" is the key and "--data-dir" its value, so the real folder has to come before the
  // "--".
  EXPECT_EQ(Save({"--data-dir", d, "save", "set", "--", "--raw", "--data-dir"}).code, 0);  // "--" ends the options
  EXPECT_EQ(Save({"--data-dir", d, "save", "get", "--", "--raw"}).out, "--data-dir\n");
}

TEST_F(SaveCommandTest, AnAbsentKeyExitsOne) {
  // No file has been written yet: for get, a missing store is the same as a missing key, exit 1
  // and not 3.
  const CommandRun missingFile = SaveHere({"save", "get", "Gold"});
  EXPECT_EQ(missingFile.code, 1);
  EXPECT_THAT(missingFile.err, HasSubstr("key \"Gold\" is absent"));
  SaveHere({"save", "set", "Gold", "1"});
  // Keys are case-sensitive. An empty key is merely absent for get, while set refuses it as a
  // usage error.
  EXPECT_EQ(SaveHere({"save", "get", "gold"}).code, 1);
  EXPECT_EQ(SaveHere({"save", "get", ""}).code, 1);
}

TEST_F(SaveCommandTest, ShowWithoutAFileIsAnEmptyStore) {
  const CommandRun r = SaveHere({"save", "show"});
  EXPECT_EQ(r.code, 0);
  // The note about the missing file goes to the error stream, so the output is still a valid,
  // empty JSON array.
  EXPECT_EQ(r.out, "[\n]\n");
  EXPECT_THAT(r.err, HasSubstr("no save file at"));
  EXPECT_FALSE(fs::exists(dir / "Data1"));
}

TEST_F(SaveCommandTest, ADataDirThatIsAFileIsAnErrorNotAnEmptyStore) {
  WriteBytes(dir / "notes.txt", Bytes("not a folder"));
  const std::string file = (dir / "notes.txt").string();
  // The first list spells out its type and the bare braces after it take theirs from it, so it
  // must stay typed.
  for (const std::vector<std::string>& words : {std::vector<std::string>{"save", "show"}, {"save", "get", "Gold"},
                                                {"save", "set", "Gold", "1"}}) {
    std::vector<std::string> args = words;
    args.insert(args.end(), {"--data-dir", file});
    const CommandRun r = Save(args);
    EXPECT_EQ(r.code, 3) << words[1];
    EXPECT_THAT(r.err, HasSubstr(file + " is a file, not a folder"));
    EXPECT_EQ(r.out, "");
  }
  EXPECT_EQ(ReadBytes(dir / "notes.txt"), Bytes("not a folder"));
}

TEST_F(SaveCommandTest, UsageErrorsExitTwoAndSayWhatWasExpected) {
  // Each case has to be refused for its words alone, since none names a folder. The byte \xFF can
  // never occur in valid UTF-8.
  const std::pair<std::vector<std::string>, const char*> cases[] = {
      {{}, "expected the word 'save' first"},
      {{"save"}, "expected an operation after 'save'"},
      {{"save", "frob"}, "unknown save operation 'frob'"},
      {{"save", "show", "extra"}, "'save show' takes no words after it"},
      {{"save", "get"}, "'save get' takes one KEY"},
      {{"save", "get", "a", "b"}, "'save get' takes one KEY"},
      {{"save", "set", "K"}, "'save set' takes KEY and VALUE"},
      {{"save", "set", "", "v"}, "needs a non-empty KEY"},
      {{"save", "set", "K", "\xFF"}, "not valid UTF-8"},
      {{"save", "get", "K", "--raw"}, "--raw belongs to 'save show' only"},
      {{"save", "show", "--data-dir"}, "--data-dir needs a folder"},
      {{"save", "show", "--data-dir="}, "--data-dir needs a folder"},
      {{"save", "show", "--verbose"}, "unknown option '--verbose'"},
  };
  for (const auto& [words, message] : cases) {
    const CommandRun r = Save(words);
    EXPECT_EQ(r.code, 2) << message;
    EXPECT_THAT(r.err, HasSubstr(message));
    EXPECT_THAT(r.err, HasSubstr("usage: treadfire save"));
  }
}

TEST_F(SaveCommandTest, AnUnreadableFileIsReportedAndLeftAlone) {
  const auto garbage = Bytes("definitely not a save file");
  WriteBytes(dir / "Data1", garbage);
  for (const std::vector<std::string>& words :
       {std::vector<std::string>{"save", "show"}, {"save", "get", "Gold"}, {"save", "set", "Gold", "1"}}) {
    // Even set has to read the existing store first, so it fails with 3 before it could overwrite
    // the bytes compared below.
    const CommandRun r = SaveHere(words);
    EXPECT_EQ(r.code, 3);
    EXPECT_THAT(r.err, HasSubstr((dir / "Data1").string()));
    EXPECT_THAT(r.err, HasSubstr("SerializedStreamHeader"));
  }
  EXPECT_EQ(ReadBytes(dir / "Data1"), garbage);
}

TEST_F(SaveCommandTest, AFileWrittenBySaveSetReadsInDotNetAsSaveShowRawPrintsIt) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  SaveHere({"save", "set", "Gold", "1250"});
  SaveHere({"save", "set", "Volume", "0.75"});
  SaveHere({"save", "set", "Name", "\xE5\x9D\xA6\xE5\x85\x8B \xF0\x9F\x9A\x80"});
  SaveHere({"save", "set", "Owned Tank 0", "1"});
  SaveHere({"save", "set", "Owned Tank 2", "1"});
  const Pairs raw = Shown(true);
  // The exit codes of the five sets are not checked above; the count catches a lost pair, and
  // keeps two empty lists from passing as equal.
  ASSERT_EQ(raw.size(), 5u);
  EXPECT_EQ(DotNetPairs(dir / "Data1"), raw);
}

// Through the executable's own entry point: the command is dispatched, and a garbage save file
// never stops the game from starting.
TEST_F(SaveCommandTest, TheExecutableRunsTheSaveCommand) {
  const AppRun run = RunTreadfire({"save", "set", "Gold", "7", "--data-dir", dir.path().string()});
  EXPECT_EQ(run.code, 0) << run.err;
  EXPECT_EQ(Shown(), (Pairs{{"Gold", "7"}}));
}

TEST_F(SaveCommandTest, AGarbageSaveFileLeavesTheGameStartingHeadless) {
  // The length is given because the bytes begin with a NUL, where a C string would end: 2 bytes
  // plus the 12 of "garbage save" make 14.
  const auto garbage = Bytes(std::string_view("\x00\x01garbage save", 14));
  WriteBytes(dir / "Data1", garbage);
  // The store stays open after the run, to show that the start-up opened it.
  const AppRun run = RunTreadfire(
      {"--headless", "--frames", "5", "--data-dir", dir.path().string(), "--assets", TREADFIRE_SOURCE_DIR "/assets"},
      {.keepStore = true});
  EXPECT_EQ(run.code, 0) << run.err;
  ASSERT_TRUE(fs::exists(dir / "Data1.unreadable")) << "the start-up did not open the save store";
  // The start-up moved the file aside under a new name with its bytes intact.
  EXPECT_EQ(ReadBytes(dir / "Data1.unreadable"), garbage);
  EXPECT_TRUE(SaveSystem::loaded());
  // The store belongs to the process, not to this fixture, so left loaded it would reach into
  // later tests.
  SaveSystem::Unload();
}

} // namespace
} // namespace tf::test
