// Faulty sound recipes are refused with the file, the JSON path and what was expected; the other
// clips of the file still load.
#include <filesystem>
#include <fstream>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/audio/audio_library.h"
#include "runtime/audio/sound_recipe.h"
#include "support/scratch_dir.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;

// The clip under test goes in first and the valid clip "fine" after it, so every expected path
// starts at clips[0] and the reader has to go past the fault to reach the good clip. The argument
// must be well-formed JSON by itself, a bare string included, because parse throws on bad syntax
// before ReadRecipes is reached.
RecipeSet Read(const std::string& clipJson) {
  return ReadRecipes(nlohmann::json::parse(R"({"clips": [)" + clipJson +
                                           R"(, {"name": "fine", "seconds": 0.1, "parts": [{"wave": "sine"}]}]})"),
                     "sfx.json");
}

TEST(RecipeErrors, EachProblemNamesFilePathAndExpectation) {
  struct Case {
    const char* clip;
    // Matched as a substring, so a row may pin only part of a message. The two rows with "A4 H4"
    // use the same clip to check the head and the tail of one message and leave the wording
    // between them free.
    const char* message;
  };
  // Array indexes in a path count from 0 while step tokens count from 1: in [100, "x"] the bad
  // entry is lowpass[1], and in "A4 H4" the bad note is token 2. In the row about length, three
  // notes of 0.1 s make 0.300 s, which does not fit in a clip of 0.2 s.
  const Case cases[] = {
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sqare"}]})",
       R"(sfx.json: clips[0].parts[0].wave: expected one of "sine", "triangle", "square", "saw", "noise", got "sqare")"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "volume": 1}]})",
       "sfx.json: clips[0].parts[0].volume: expected one of the fields wave, frequency"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "frequency": -5}]})",
       "clips[0].parts[0].frequency: expected a number from 1 to 20000, got -5"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "lowpass": [100, "x"]}]})",
       "clips[0].parts[0].lowpass[1]: expected a number from 20 to 20000, got \"x\""},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "step": 0.1, "notes": "A4 H4"}]})",
       R"(clips[0].parts[0].notes: expected steps such as "A4")"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "step": 0.1, "notes": "A4 H4"}]})",
       R"(got "H4" (step token 2))"},
      {R"({"name": "a", "seconds": 0.2, "parts": [{"wave": "sine", "step": 0.1, "notes": "A4 B4 C5"}]})",
       "clips[0].parts[0].notes: expected a sequence that fits in the clip (0.200 s), got one of 0.300 s"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "notes": "A4"}]})",
       "clips[0].parts[0].step: expected the length of one step of the notes, got none"},
      {R"({"name": "a", "seconds": 1, "parts": [{"instrument": "lead"}]})",
       "clips[0].parts[0].instrument: expected one of the clip's instruments (none defined), got \"lead\""},
      {R"({"name": "a", "seconds": 1, "instruments": {"bass": {"wave": "saw"}}, "parts": [{"instrument": "lead"}]})",
       "expected one of the clip's instruments (bass)"},
      {R"({"name": "a", "seconds": 1, "parts": [{"frequency": 300}]})",
       "clips[0].parts[0]: expected a \"wave\" (in the part or its instrument), got none"},
      {R"({"name": "a", "seconds": 1, "loop": true, "parts": [{"wave": "saw", "frequency": [100, 50]}]})",
       "clips[0].parts[0]: expected a steady part in a looping clip: no sweeps"},
      {R"({"name": "a", "seconds": 1, "tempo": 120, "parts": [{"wave": "saw"}]})",
       "clips[0]: expected a length: either \"seconds\" or both \"beats\" and \"tempo\", got seconds given, beats absent, tempo given"},
      {R"({"name": "a", "beats": 8, "parts": [{"wave": "saw"}]})", "got seconds absent, beats given, tempo absent"},
      {R"({"seconds": 1, "parts": [{"wave": "saw"}]})", "clips[0].name: expected the clip's name, got none"},
      {R"({"name": "a", "seconds": 1, "parts": []})", "clips[0].parts: expected a non-empty array of parts, got []"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "start": 2}]})",
       "clips[0].parts[0].start: expected a start inside the clip (1.000 s), got 2"},
      {R"({"name": "a", "seconds": 1, "parts": [{"wave": "sine", "tremolo": {"rate": 5, "amount": 1}}]})",
       "clips[0].parts[0].tremolo.amount: expected one of the fields rate, depth"},
      {R"("gun shot")", "clips[0]: expected a clip (an object with \"name\" and \"parts\"), got \"gun shot\""},
  };
  for (const Case& c : cases) {
    RecipeSet set = Read(c.clip);
    // An ASSERT leaves the test body, so the first row without an error ends the table; the clip
    // text is streamed to show which row it was.
    ASSERT_FALSE(set.errors.empty()) << c.clip;
    // One fault may bring more than one error, so the messages are joined and searched as a whole;
    // neither their number nor their order is fixed here.
    std::string all;
    for (const std::string& e : set.errors) all += e + "\n";
    EXPECT_THAT(all, HasSubstr(c.message)) << c.clip;
    // Must be an ASSERT, since the next line reads recipes[0].
    ASSERT_EQ(set.recipes.size(), 1u) << "the faulty clip is left out, the good one kept: " << c.clip;
    EXPECT_EQ(set.recipes[0].name, "fine");
  }
}

class RecipeFolderTest : public ::testing::Test {
protected:
  // The stream is a temporary, so it is flushed and closed at the end of the statement and the
  // file is complete before the folder is read.
  void Write(const std::string& name, const std::string& text) { std::ofstream(folder / name) << text; }
  ScratchDir scratch{"treadfire-audio"};
  // Initialised from scratch, so it has to stay declared after it: members are built in
  // declaration order.
  const std::filesystem::path folder = scratch.path();
};

TEST_F(RecipeFolderTest, NameUsedTwiceAcrossFilesIsRefused) {
  Write("a.json", R"({"clips": [{"name": "coin", "seconds": 0.1, "parts": [{"wave": "sine"}]}]})");
  Write("b.json", R"({"clips": [{"name": "coin", "seconds": 0.2, "parts": [{"wave": "saw"}]}]})");
  RecipeSet set = ReadRecipeFolder(folder);
  ASSERT_EQ(set.errors.size(), 1u);
  // The error is laid on b.json, so a.json counts as the first user of the name. The path printed
  // after "(also " is not pinned; the next check looks only for its end.
  EXPECT_THAT(set.errors[0], HasSubstr("b.json: clips[0].name: expected a clip name not used before, got \"coin\" (also "));
  EXPECT_THAT(set.errors[0], HasSubstr("a.json: clips[0])"));
  ASSERT_EQ(set.recipes.size(), 1u);
  // 0.1 is the length given in a.json and 0.2 the one in b.json, so this shows that the first clip
  // was kept rather than replaced.
  EXPECT_EQ(set.recipes[0].seconds, 0.1);
}

TEST_F(RecipeFolderTest, MalformedJsonAndMissingFolderAreReported) {
  // The array and the object are never closed. The parse failure has to come back as an entry in
  // errors, not as an exception out of ReadRecipeFolder.
  Write("broken.json", R"({"clips": [)");
  RecipeSet set = ReadRecipeFolder(folder);
  ASSERT_EQ(set.errors.size(), 1u);
  EXPECT_THAT(set.errors[0], HasSubstr("broken.json: expected JSON: "));

  // Only the path is built and the folder is never created, so this is the missing case and not an
  // empty folder.
  RecipeSet none = ReadRecipeFolder(folder / "nowhere");
  ASSERT_EQ(none.errors.size(), 1u);
  EXPECT_THAT(none.errors[0], HasSubstr("nowhere: expected a folder of sound recipes (*.json)"));
}

TEST_F(RecipeFolderTest, TopLevelMustHoldClips) {
  // One misspelt key gives two errors: "clip" is unknown, and the required "clips" is absent.
  Write("sfx.json", R"({"clip": []})");
  RecipeSet set = ReadRecipeFolder(folder);
  std::string all;
  for (const std::string& e : set.errors) all += e + "\n";
  EXPECT_THAT(all, HasSubstr("sfx.json: clip: expected one of the fields clips, got an unknown field"));
  EXPECT_THAT(all, HasSubstr("sfx.json: clips: expected an array of clips, got \"none\""));
}

} // namespace
} // namespace tf::test
