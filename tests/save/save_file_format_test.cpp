// The save file: the reference files written by .NET read with exactly their pairs, our writer
// reproduces .NET's bytes, and every damaged file is refused with a clear error.
#include "save/save_file_format.h"

#include <random>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/save_error.h"
#include "save/save_test_support.h"

namespace tf::test {
namespace {

// Written by .NET (tests/save/reference/README.md), whose program records the same library
// name as our writer does by default.
const char* const kReferences[] = {"empty", "progress", "many", "unicode"};

TEST(SaveFileFormat, EveryReferenceFileReadsWithExactlyItsPairs) {
  for (const char* name : kReferences) {
    SCOPED_TRACE(name);
    const DataState state = DecodeSaveFile(ReferenceBytes(name));
    EXPECT_EQ(PairsOf(state), ReferencePairs(name));
  }
}

TEST(SaveFileFormat, RewritingAReferenceFileGivesDotNetsBytes) {
  // The list's capacity and modification count survive the round trip, repeated texts become
  // references to their first copy, and the ids follow .NET's order.
  for (const char* name : kReferences) {
    SCOPED_TRACE(name);
    const auto original = ReferenceBytes(name);
    EXPECT_EQ(EncodeSaveFile(DecodeSaveFile(original)), original);
  }
}

TEST(SaveFileFormat, PairsAddedOneByOneGiveDotNetsListLayout) {
  // progress.bin was written by .NET adding its eleven pairs to a new list.
  const auto original = ReferenceBytes("progress");
  const DataState fromFile = DecodeSaveFile(original);
  const DataState rebuilt = StateOf(PairsOf(fromFile));
  EXPECT_EQ(rebuilt.listCapacity(), 16);
  EXPECT_EQ(rebuilt.listVersion(), 11);
  EXPECT_EQ(EncodeSaveFile(rebuilt), original);
}

TEST(SaveFileFormat, ListGrowsLikeDotNets) {
  DataState state;
  std::vector<int> capacities;
  for (int i = 0; i < 9; ++i) {
    state.AddItem(SaveData(std::string("k").append(std::to_string(i)), "v"));
    capacities.push_back(state.listCapacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{4, 4, 4, 4, 8, 8, 8, 8, 16}));
  EXPECT_EQ(state.listVersion(), 9);
}

TEST(SaveFileFormat, AwkwardPairsSurviveTheRoundTrip) {
  const Pairs pairs = {
      {std::nullopt, "a value without a key"},
      {"a key without a value", std::nullopt},
      {std::nullopt, std::nullopt},
      {"", ""},
      {"same", "same"},
      {"long", std::string(200, 'x')},       // two-byte length prefix
      {"longer", std::string(20000, 'y')},   // three-byte length prefix
      {"emoji", "go \xF0\x9F\x9A\x80 \xE5\x9D\xA6"},
      {"control", std::string("\x01\x1f\x7f\0z", 5)},
  };
  const DataState state = StateOf(pairs);
  EXPECT_EQ(PairsOf(DecodeSaveFile(EncodeSaveFile(state))), pairs);
  EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(state)), state);
}

TEST(SaveFileFormat, IllFormedUtf8IsWrittenRepairedSoTheFileStaysReadable) {
  const DataState state = StateOf({{"bad\xFF", "x\xC0\xAFy"}});
  EXPECT_EQ(PairsOf(DecodeSaveFile(EncodeSaveFile(state))),
            (Pairs{{"bad\xEF\xBF\xBD", "x\xEF\xBF\xBD\xEF\xBF\xBDy"}}));
}

TEST(SaveFileFormat, AnyLibraryAndTypeNamesRead) {
  SaveTypeNames names;
  names.library = "Assembly-CSharp, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null";
  names.dataState = "Game.Save.DataState";
  names.saveData = "Game.Save.SaveData";
  const DataState state = StateOf({{"Gold", "khoj"}});
  EXPECT_EQ(DecodeSaveFile(EncodeSaveFile(state, names)), state);
}

TEST(SaveFileFormat, EveryTruncationIsRefusedWithAnError) {
  for (const char* name : kReferences) {
    SCOPED_TRACE(name);
    const auto bytes = ReferenceBytes(name);
    for (size_t length = 0; length < bytes.size(); ++length) {
      const std::span<const uint8_t> prefix(bytes.data(), length);
      EXPECT_THROW(DecodeSaveFile(prefix), SaveError) << "prefix of " << length << " bytes";
    }
  }
}

TEST(SaveFileFormat, TruncationErrorsSayWhereTheStreamEnds) {
  const auto bytes = ReferenceBytes("progress");
  try {
    DecodeSaveFile(std::span<const uint8_t>(bytes.data(), bytes.size() - 12));
    FAIL() << "a truncated file was read";
  } catch (const SaveError& e) {
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("the stream ends inside"));
    EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr("at byte"));
  }
}

TEST(SaveFileFormat, DamagedFilesNeverCrash) {
  // Deterministic corruption of the reference files: flipped bytes, random bytes, overwritten
  // counts. Each either reads (a string changed) or throws SaveError; nothing else.
  std::mt19937 random(12345);
  for (const char* name : kReferences) {
    const auto original = ReferenceBytes(name);
    for (int round = 0; round < 400; ++round) {
      auto bytes = original;
      const int edits = 1 + int(random() % 4);
      for (int e = 0; e < edits; ++e) {
        const size_t at = random() % bytes.size();
        switch (random() % 3) {
          case 0: bytes[at] ^= uint8_t(1u << (random() % 8)); break;
          case 1: bytes[at] = uint8_t(random()); break;
          default:
            for (size_t i = at; i < std::min(bytes.size(), at + 4); ++i) bytes[i] = 0xFF;
        }
      }
      try {
        DecodeSaveFile(bytes);
      } catch (const SaveError&) {
      }
    }
  }
}

TEST(SaveFileFormat, ForeignFilesAreRefusedWithTheReason) {
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* reason;
  };
  const std::vector<Case> cases = {
      {"empty file", {}, "the stream ends inside the stream header"},
      {"text file", Bytes("{\"Gold\": 1250}"), "expected the SerializedStreamHeader"},
      {"PNG header", {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A}, "expected the SerializedStreamHeader"},
      {"header of another version",
       {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 2, 0, 0, 0, 0, 0, 0, 0, 0x0B},
       "stream format version 2.0"},
      {"header only", {0x00, 1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF, 1, 0, 0, 0, 0, 0, 0, 0, 0x0B}, "root object 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeSaveFile(c.bytes);
      ADD_FAILURE() << "was read";
    } catch (const SaveError& e) {
      EXPECT_THAT(std::string(e.what()), ::testing::HasSubstr(c.reason));
    }
  }
}

TEST(SaveFileFormat, FilesAboveTheSizeLimitAreRefusedBeforeReading) {
  std::vector<uint8_t> huge(kMaxSaveFileBytes + 1, 0);
  EXPECT_THROW(DecodeSaveFile(huge), SaveError);
}

} // namespace
} // namespace tf::test
