// Files this game writes are read by .NET's own BinaryFormatter (tests/save/dotnet, on Mono) with
// exactly the pairs that were written, and the reference files are what .NET writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/nrbf/record_types.h"
#include "save/save_error.h"
#include "save/stream_builder.h"

#include "save/save_file_format.h"
#include "save/save_system.h"
#include "save/serializator_binary.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

// Compares this program's save files with what .NET's BinaryFormatter reads and writes, in both
// directions. Pairs go through the game's writer or a .NET helper into a temporary directory, and
// the other side's bytes or pairs are compared with them. Hand-built streams add layouts and
// damaged texts that the writer does not produce, to show that both readers accept and refuse the
// same input. The last test takes the whole path through SaveSystem, with its scrambled values.
Pairs Numbered(int count) {
  Pairs pairs;
  for (int i = 0; i < count; ++i) pairs.emplace_back("Key " + std::to_string(i), std::to_string(i % 7));
  return pairs;
}

TEST(DotNetInterop, TheReferenceFilesAreWhatDotNetWritesForTheirPairs) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  for (const char* name : {"empty", "progress", "many", "unicode"}) {
    SCOPED_TRACE(name);
    // A new directory for each round, so a file from the previous name cannot stand in for one
    // that was not written.
    TempDir dir;
    const fs::path pairs = ReferenceDir() / (std::string(name) + ".json");
    const DotNetResult r = RunDotNet({"write", pairs.string(), (dir / "Data1").string()});
    // Stops here on failure, since the comparisons below need the file; the helper's error output
    // explains why.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadInputFile(dir / "Data1"), ReferenceBytes(name)) << "remake it: tests/save/reference/README.md";
    EXPECT_EQ(DotNetPairs(dir / "Data1"), ReferencePairs(name));
    // Our writer, given the same pairs one by one, writes the same bytes.
    EXPECT_EQ(EncodeSaveFile(StateOf(ReferencePairs(name))), ReferenceBytes(name));
  }
}

TEST(DotNetInterop, DotNetReadsTheFilesWeWrite) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  struct Case {
    const char* what;
    Pairs pairs;
  };
  // The sizes aim at the unused slots of the list's array, whose capacity starts at 4 and doubles.
  // One pair leaves 4 - 1 = 3 nulls, three leave one, and 513 need 1024 slots, leaving 511.
  const std::vector<Case> cases = {
      {"no pairs", {}},
      {"one pair (three nulls in the array)", {{"Gold", "khoj"}}},
      {"three pairs (one null)", {{"a", "1"}, {"b", "1"}, {"c", "1"}}},
      {"513 pairs (a run of 511 nulls)", Numbered(513)},
      {"null and empty texts", {{std::nullopt, "v"}, {"k", std::nullopt}, {std::nullopt, std::nullopt}, {"", ""}}},
      {"long texts", {{"200", std::string(200, 'x')}, {"20000", std::string(20000, 'y')}}},
      {"any characters",
       {{"Name", "Zo\xC3\xAB \xE2\x9C\x93 \xE5\x9D\xA6\xE5\x85\x8B"},
        {"Emoji", "go \xF0\x9F\x9A\x80!"},
        {"Controls", std::string("\x01\t\n\x1f\x7f\0end", 10)},
        {"Quotes", "\"\\'"}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TempDir dir;
    SerializatorBinary::SaveBinary(StateOf(c.pairs), dir / "Data1");
    // Compares pairs in order, and a missing text must stay distinct from an empty one.
    EXPECT_EQ(DotNetPairs(dir / "Data1"), c.pairs);
  }
}

TEST(DotNetInterop, IllFormedUtf8IsRefusedByBothReaders) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  // Raw bytes written without the writer's repair: a cut sequence, an overlong form, an encoded
  // surrogate, a byte that never starts a sequence.
  for (const char* bad : {"a\xE2\x9C", "\xC0\xAF", "\xED\xA0\x80", "x\xFFy"}) {
    SCOPED_TRACE(bad);
    TempDir dir;
    StreamBuilder s;
    // Objects refer to each other by id: the root 1 points to the list 3, the list to its array 4,
    // and the array holds the pair 5. The ids in the calls below must keep this chain intact.
    s.Header(1).Library(2, "L").UntypedClass(1, "DataState", {"items"}, 2).Ref(3);
    s.SystemUntypedClass(3, "System.Collections.Generic.List`1[[SaveData, L]]", {"_items", "_size", "_version"})
        .Ref(4).Int32Member(1).Int32Member(1);
    s.Record(nrbf::RecordType::BinaryArray).Int32(4).Byte(0).Int32(1).Int32(1).Byte(4).String("SaveData").Int32(2);
    // Only the value is ill-formed. The key and all the records around it are sound, so a refusal
    // can only come from the text.
    s.UntypedClass(5, "SaveData", {"Key", "Value"}, 2).Text(6, "Key").Text(7, bad).End();
    WriteBytes(dir / "Data1", s.bytes());
    EXPECT_THROW(SerializatorBinary::LoadBinary(dir / "Data1"), SaveError);
    const DotNetResult r = DotNetDump(dir / "Data1");
    EXPECT_EQ(r.exitCode, 1) << r.out;
    // Exit code 1 alone could have other causes; the message shows that the helper rejected the
    // file itself.
    EXPECT_THAT(r.err, ::testing::HasSubstr("not a readable save file"));
  }
}

TEST(DotNetInterop, TheSameFileReadsTheSameInBoth) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  // A layout our writer never produces: untyped class records, a forward reference to a string
  // shared by two members, a long null run, another library name.
  TempDir dir;
  // The library name inside the type name has to match the one declared in the Library record.
  const char* list = "System.Collections.Generic.List`1[[SaveData, Other.Library]]";
  StreamBuilder s;
  s.Header(1).Library(2, "Other.Library").UntypedClass(1, "DataState", {"items"}, 2).Ref(3);
  s.Record(nrbf::RecordType::SystemClassWithMembersAndTypes).Int32(3).String(list).Int32(3);
  s.String("_items").String("_size").String("_version").Raw({4, 0, 0}).String("SaveData[]").Int32(2).Raw({8, 8});
  // The list refers to array 4 and has a size of 2, so only the first two of the array's 300 slots
  // count as pairs.
  s.Ref(4).Int32(2).Int32(2);
  s.Record(nrbf::RecordType::BinaryArray).Int32(4).Byte(0).Int32(1).Int32(300).Byte(4).String("SaveData").Int32(2);
  // Two references and a run of 298 nulls fill the declared length: 2 + 298 = 300.
  s.Ref(5).Ref(6).Record(nrbf::RecordType::ObjectNullMultiple).Int32(298);
  // The key refers to string 8, which is defined only at the end of the stream, so a reader has to
  // resolve it later.
  s.UntypedClass(5, "SaveData", {"Key", "Value"}, 2).Ref(8).Null();
  // Object 6 borrows its member layout from object 5, so 5 must come first in the stream. Its
  // value is the same string 8 that 5 uses as its key.
  s.Record(nrbf::RecordType::ClassWithId).Int32(6).Int32(5).Text(7, "second").Ref(8);
  s.Text(8, "shared \xE2\x9C\x93").End();
  WriteBytes(dir / "Data1", s.bytes());
  const Pairs ours = PairsOf(SerializatorBinary::LoadBinary(dir / "Data1"));
  // The pairs come in the order of the array's slots: object 5 with its null value, then object 6.
  EXPECT_EQ(ours, (Pairs{{"shared \xE2\x9C\x93", std::nullopt}, {"second", "shared \xE2\x9C\x93"}}));
  EXPECT_EQ(DotNetPairs(dir / "Data1"), ours);
}

TEST(DotNetInterop, AStoreSavedByTheGameReadsInDotNetWithItsScrambledValues) {
  TF_REQUIRE_DOTNET_OR_SKIP();
  TempDir dir;
  Paths::SetDataDir(dir.path());
  Log::SetQuiet(true);
  // The store is static, so anything loaded by an earlier test has to go before this one starts
  // from the empty directory.
  SaveSystem::Unload();
  SaveSystem::Initialize("Data1");
  SaveSystem::SetInt("Gold", 1250);
  SaveSystem::SetFloat("Volume", 0.75f);
  SaveSystem::SetBool("Owned Tank 0", true);
  SaveSystem::SetColor("Tint", Color(1, 0.5f, 0, 1));
  SaveSystem::SetString("Personalize", "non");
  SaveSystem::SaveToDisk();
  // The first value is spelled out, so a change in the scrambling shows up here. The others go
  // through Crypt and pin down the text form of each type, such as "1" for true and "1|0.5|0|1"
  // for a colour. Keys stay readable, and the order is that of the Set calls.
  const Pairs expected = {{"Gold", "khoj"},
                          {"Volume", SaveSystem::Crypt("0.75")},
                          {"Owned Tank 0", SaveSystem::Crypt("1")},
                          {"Tint", SaveSystem::Crypt("1|0.5|0|1")},
                          {"Personalize", SaveSystem::Crypt("non")}};
  // Empties the static store again, so that these values do not leak into the next test.
  SaveSystem::Unload();
  Log::SetQuiet(false);
  EXPECT_EQ(DotNetPairs(dir / "Data1"), expected);
}

} // namespace
} // namespace tf::test
