// The replay file: everything written reads back the same, and a file that is not a replay of this
// format is refused with its place and what was expected there (never read half-way, never a crash).
#include <functional>
#include <string>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "replay/replay_file.h"

namespace tf::test {
namespace {

using ::testing::HasSubstr;
using nlohmann::json;

// A replay with something in every part: each event kind, awkward script text, binary files whose
// lengths take each base64 padding, checkpoints sharing object names.
Replay FullReplay() {
  Replay r;
  r.game = "1.0";
  r.assets = "00112233aabbccdd";
  // The script text carries a quote, a tab, a newline and a non-ASCII letter, so equality after
  // reading shows that JSON escaping and UTF-8 survive the trip.
  r.run = {.scene = "Main Menu", .level = 7, .bot = true, .botSkill = "casual", .noRepairs = true, .campaign = false, .maxAttempts = 3, .untilLevel = 12,
           .frames = 240, .scriptName = "tests/scripts/a \"quoted\".tap", .scriptText = "tap Play\n\twait 2 # é\n",
           .headless = false};
  // This is 2^64 - 1, the largest 64-bit value. A double cannot hold it exactly, so a writer or
  // reader that passed the seed through floating point would change it.
  r.seed = 18446744073709551615ull;
  r.settings = {"adFill=false", "clock=2026-01-02 03:04:05"};
  // Zero, 255, line feed, carriage return, quote and backslash are bytes that get lost or altered
  // when a file is handled as text, which is why data files travel as base64.
  r.dataFiles["Data1"] = {0, 255, 10, 13, 34, 92};
  r.dataFiles["consent.json"] = {'{', '}', '\n'};
  r.dataFiles["one"] = {7};
  // A file of no bytes must come back as an entry that is there and empty; dropping the key would
  // make the two replays unequal.
  r.dataFiles["empty"] = {};
  r.frames = 240;
  // Each pair is a run of frames and the seconds each of them took. The counts must add up to the
  // frame total: 100 + 1 + 139 = 240.
  r.frameTimes = {{100, 1.0f / 60}, {1, 0.1f}, {139, 0.0123456789f}};
  // Events stand in frame order, and two may share a frame, as on 1 and 9. The last one sits on
  // frame 240, the highest frame allowed. The refusal cases below address these entries by index,
  // so inserting or reordering one means updating their paths and numbers.
  r.events = {{1, {InputEvent::Kind::PointerDown, {270.5f, 810.25f}, SDL_SCANCODE_UNKNOWN}},
              {1, {InputEvent::Kind::PointerMove, {271.123456f, -3.0e-5f}, SDL_SCANCODE_UNKNOWN}},
              {5, {InputEvent::Kind::PointerUp, {1e6f, 0}, SDL_SCANCODE_UNKNOWN}},
              {9, {InputEvent::Kind::PointerCancel, {}, SDL_SCANCODE_UNKNOWN}},
              {9, {InputEvent::Kind::KeyDown, {}, SDL_SCANCODE_ESCAPE}},
              {240, {InputEvent::Kind::KeyUp, {}, SDL_SCANCODE_AC_BACK}}};
  Viewport wide;
  wide.windowSize = {1000, 1080};
  wide.origin = {230, 0};
  r.viewports = {{1, wide}, {30, Viewport{}}};
  r.timeScales = {{1, 1}, {50, 0}, {51, 0.5f}};
  r.returnsToFront = {51};
  // The numbers sit at the edges of their ranges: a hash with its top bit set, a negative value,
  // and 0xffff and 0x8000 among the object numbers. "Tank" appears twice, so a repeated name must
  // stay two objects.
  StateSummary a{0x0123456789abcdefull, "Level 0", 870, -5, 0xfedcba9876543210ull,
                 {{"Tank", 1, 2, 3}, {"Enemy", 0xffff, 0, 0x8000}, {"Tank", 4, 5, 6}}};
  StateSummary b{1, "Main Menu", 0, 2147483647, 0, {{"Enemy", 9, 9, 9}, {"Canvas \"x\"", 0, 0, 0}}};
  // Summary b shares "Enemy" with a, so the file's name list holds three names: Tank, Enemy and
  // Canvas "x". The last checkpoint is a default summary, which covers one with nothing filled in.
  r.checkpoints = {{60, a}, {120, b}, {240, StateSummary{}}};
  return r;
}

TEST(ReplayFileTest, WhatIsWrittenReadsBackTheSame) {
  const Replay r = FullReplay();
  const std::string text = WriteReplay(r);
  // The comparison is on the whole struct, so a field added to Replay is covered here only if
  // FullReplay gives it a value other than its default.
  EXPECT_EQ(ReadReplay(text, "a.replay"), r);
  // Written again from what was read: the same text.
  EXPECT_EQ(WriteReplay(ReadReplay(text, "a.replay")), text);
  // A run of one frame and nothing else too (a replay with no checkpoint at all is refused).
  Replay least;
  // Even the smallest replay needs frame times that cover its single frame and a checkpoint;
  // everything else stays at its default and must read back as that.
  least.frames = 1;
  least.frameTimes = {{1, 1.0f / 60}};
  least.checkpoints = {{1, StateSummary{}}};
  EXPECT_EQ(ReadReplay(WriteReplay(least), "b.replay"), least);
}

TEST(ReplayFileTest, TheExpertWithRepairsWritesNoKeyOfItsOwn) {
  // Recordings made before the bot's skill existed read and write the same.
  Replay r = FullReplay();
  // These two values count as the defaults: the writer leaves their keys out, and the reader has
  // to fill in "expert" and false again for the last comparison to hold.
  r.run.botSkill = "expert";
  r.run.noRepairs = false;
  const std::string text = WriteReplay(r);
  // The search runs over the whole text, so it works only while no other string in FullReplay
  // contains these words.
  EXPECT_EQ(text.find("botSkill"), std::string::npos);
  EXPECT_EQ(text.find("noRepairs"), std::string::npos);
  EXPECT_EQ(ReadReplay(text, "a.replay"), r);
}

TEST(ReplayFileTest, EveryCutOfAFileIsRefusedAsCutShort) {
  const std::string text = WriteReplay(FullReplay());
  // Size 0 tries the empty file, and the longest cut leaves out the last three bytes. Adding 2 on
  // the left, rather than subtracting it from the unsigned size, keeps the condition right for a
  // very short text too.
  for (size_t size = 0; size + 2 < text.size(); ++size) {
    SCOPED_TRACE(size);
    try {
      ReadReplay(text.substr(0, size), "cut.replay");
      // Reached only when reading did not throw. ADD_FAILURE lets the loop go on, so one run
      // reports each cut that was wrongly accepted.
      ADD_FAILURE() << "a file cut after " << size << " bytes was read";
    } catch (const ReplayFileError& e) {
      EXPECT_THAT(e.what(), HasSubstr("cut.replay: byte "));
      EXPECT_THAT(e.what(), HasSubstr("expected JSON (the file is cut short or is no replay file)"));
    }
  }
}

TEST(ReplayFileTest, BadFilesAreRefusedWithWhereAndWhatWasExpected) {
  struct Case {
    const char* what;
    std::function<void(json&)> change;  // applied to a good file's tree
    // Matched as a part of the error text, so a case may leave off the end, as the key case does
    // with the highest key number.
    std::string message;
  };
  // The place reported is where the reader notices the fault, which may not be the value that was
  // changed. With the first run of frame times raised to 101, 102 frames are used after two runs,
  // 138 are left, and the untouched third run of 139 is refused. Events may share a frame, so the
  // event case steps back from 5 to 2; checkpoints may not, so a second 60 is refused with 61 as
  // the earliest. The object case starts with 00ff, a name index of 255 where only three names
  // exist.
  const Case cases[] = {
      {"another format", [](json& j) { j["format"] = "treadfire-save"; },
       "f.replay: $.format: expected \"treadfire-replay\" (this is not a replay file)"},
      {"no format", [](json& j) { j.erase("format"); }, "f.replay: $.format: expected a value (it is missing)"},
      {"a later version", [](json& j) { j["version"] = 2; },
       "f.replay: $.version: expected 1, the one version this game reads (the file has 2)"},
      {"not an object", [](json& j) { j = json::array({1, 2}); }, "f.replay: $: expected an object"},
      {"a negative seed", [](json& j) { j["seed"] = -1; }, "f.replay: $.seed: expected a non-negative whole number"},
      {"a level past the last", [](json& j) { j["run"]["level"] = 40; },
       "f.replay: $.run.level: expected a whole number from 0 to 39, not 40"},
      {"a switch that is no switch", [](json& j) { j["run"]["bot"] = "yes"; }, "f.replay: $.run.bot: expected true or false"},
      {"a setting without a value", [](json& j) { j["settings"][0] = "adFill"; }, "f.replay: $.settings[0]: expected KEY=VALUE"},
      {"a data file in another folder", [](json& j) { j["dataFiles"]["../Data1"] = ""; },
       "f.replay: $.dataFiles[\"../Data1\"]: expected a plain file name (letters, digits, spaces, '_', '.' and '-'; not starting "
       "with a dot)"},
      {"a data file that is no base64", [](json& j) { j["dataFiles"]["Data1"] = "AB*="; },
       "f.replay: $.dataFiles[\"Data1\"]: expected the file's bytes in base64"},
      {"frame times short of the frames", [](json& j) { j["frames"] = 241; },
       "f.replay: $.frameTimes: expected times for all 241 frames, not 240"},
      {"frame times past the frames", [](json& j) { j["frameTimes"][0][0] = 101; },
       "f.replay: $.frameTimes[2][0]: expected a whole number from 1 to 138, not 139"},
      {"a frame time of seconds", [](json& j) { j["frameTimes"][1][1] = 5; },
       "f.replay: $.frameTimes[1][1]: expected a number from 0 to 1"},
      {"an event after the last frame", [](json& j) { j["events"][5][0] = 241; },
       "f.replay: $.events[5][0]: expected a whole number from 1 to 240, not 241"},
      {"events out of order", [](json& j) { j["events"][3][0] = 2; },
       "f.replay: $.events[3][0]: expected frame 5 or later (the list is in frame order)"},
      {"an unknown event", [](json& j) { j["events"][0][1] = "tap"; },
       "f.replay: $.events[0][1]: expected \"down\", \"move\", \"up\", \"cancel\", \"key-down\" or \"key-up\""},
      {"a key event with a position", [](json& j) { j["events"][4] = json::array({9, "key-down", 1, 2}); },
       "f.replay: $.events[4]: expected an array of 3 values for \"key-down\""},
      {"a key past the last", [](json& j) { j["events"][4][2] = 100000; }, "f.replay: $.events[4][2]: expected a whole number from 0 to"},
      {"a position that is no number", [](json& j) { j["events"][0][2] = nullptr; }, "f.replay: $.events[0][2]: expected a number"},
      {"no checkpoint at all", [](json& j) { j["checkpoints"] = json::array(); },
       "f.replay: $.checkpoints: expected at least one checkpoint"},
      {"checkpoints out of order", [](json& j) { j["checkpoints"][1]["frame"] = 60; },
       "f.replay: $.checkpoints[1].frame: expected frame 61 or later (the list is in frame order)"},
      {"a hash that is no hash", [](json& j) { j["checkpoints"][0]["hash"] = "12"; },
       "f.replay: $.checkpoints[0].hash: expected 16 hexadecimal digits (0-9, a-f)"},
      {"objects cut short", [](json& j) { j["checkpoints"][0]["objects"] = "0000"; },
       "f.replay: $.checkpoints[0].objects: expected 16 hexadecimal digits per object"},
      {"an object of no name", [](json& j) { j["checkpoints"][0]["objects"] = "00ff000000000000"; },
       "f.replay: $.checkpoints[0].objects (object #0): expected a name index below 3 ($.names)"},
      {"a viewport that is no point", [](json& j) { j["viewports"][0][1] = json::array({1}); },
       "f.replay: $.viewports[0][1]: expected [x, y]"},
  };
  const json good = json::parse(WriteReplay(FullReplay()));
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Each case changes its own copy, so it holds exactly one fault and the order of the cases
    // does not matter.
    json changed = good;
    c.change(changed);
    try {
      // The dump writes object keys in sorted order, so the reader has to find values by key and
      // not by their position in the text.
      ReadReplay(changed.dump(), "f.replay");
      ADD_FAILURE() << "read";
    } catch (const ReplayFileError& e) {
      // Only ReplayFileError is caught; an exception of another type, such as one from the JSON
      // library, escapes and fails the test.
      EXPECT_THAT(e.what(), HasSubstr(c.message));
    }
  }
}

TEST(ReplayFileTest, OnlyPlainFileNamesMayBeCarried) {
  // Dots are fine inside a name, even several of them; only a leading one is refused.
  for (const char* name : {"Data1", "settings.json", "a b", "Data1.bak", "leaderboard.json.bad", "shot_2-b"})
    EXPECT_TRUE(IsPlainFileName(name)) << name;
  // These cover the empty name, both kinds of slash, a drive-style colon, a leading dot, a
  // wildcard, a control character and a letter outside ASCII, written as its two UTF-8 bytes.
  for (const char* name : {"", ".", "..", "../x", "a/b", "/etc/passwd", "a\\b", "c:x", ".hidden", "a*b", "line\nbreak", "caf\xc3\xa9"})
    EXPECT_FALSE(IsPlainFileName(name)) << name;
  // Each character here is allowed, so the length of 256 alone must cause the refusal.
  EXPECT_FALSE(IsPlainFileName(std::string(256, 'a')));
}

} // namespace
} // namespace tf::test
