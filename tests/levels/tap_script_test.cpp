// Reading tap scripts: every step's form, quoted names, comments, and the message of a bad line.
#include <sys/stat.h>

#include <fstream>
#include <stdexcept>

#include <gtest/gtest.h>

#include "levels/tap_script.h"
#include "support/scratch_dir.h"

namespace tf::test {
namespace {

using K = ScriptStep::Kind;

// One script holds every kind of step, and the checks go through the result by index. Its 17 lines
// give 15 steps, as the comment line and the blank line yield none; a step added in the middle
// shifts all the later indices.
TEST(TapScript, ReadsEveryStep) {
  auto steps = ParseTapScript(
      "# a comment\n\nwait 5\nwait-scene \"Main Menu\"\nwait-scene Garage 30\ntap \"Buy Tank 2\"  # trailing\n"
      "tap-at 540 1080\ndrag 1 2 3 4 10\nback\nbot on\nbot off\nexpect-save \"Owned Tank 1\" true\nscreenshot menu\n"
      "check-layout\nexpect-text Damage 44\ntap Repair 6000\nwait-for \"Next Button\" 9000\n",
      "s.tap");
  ASSERT_EQ(steps.size(), 15u);
  EXPECT_EQ(steps[0].kind, K::Wait);
  EXPECT_EQ(steps[0].frames, 5);
  EXPECT_EQ(steps[0].line, 3);
  EXPECT_EQ(steps[1].name, "Main Menu");
  // Without a number the step takes the default wait; the Garage step after it gives its own, 30.
  EXPECT_EQ(steps[1].frames, kWaitSceneFrames);
  EXPECT_EQ(steps[2].frames, 30);
  // The quotes keep the spaces in the name, and the trailing comment is dropped.
  EXPECT_EQ(steps[3].name, "Buy Tank 2");
  EXPECT_EQ(steps[3].frames, kTapWaitFrames);
  EXPECT_EQ(steps[4].from, (Vec2{540, 1080}));
  EXPECT_EQ(steps[5].to, (Vec2{3, 4}));
  EXPECT_EQ(steps[5].frames, 10);
  EXPECT_EQ(steps[6].kind, K::Back);
  EXPECT_TRUE(steps[7].on);
  EXPECT_FALSE(steps[8].on);
  EXPECT_EQ(steps[9].name, "Owned Tank 1");
  // Expected values stay text, whether they look like a flag or, as with "44" below, a number.
  EXPECT_EQ(steps[9].value, "true");
  EXPECT_EQ(steps[10].kind, K::Screenshot);
  EXPECT_EQ(steps[11].kind, K::CheckLayout);
  EXPECT_EQ(steps[12].kind, K::ExpectText);
  EXPECT_EQ(steps[12].name, "Damage");
  EXPECT_EQ(steps[12].value, "44");
  EXPECT_EQ(steps[13].kind, K::Tap);
  EXPECT_EQ(steps[13].frames, 6000);
  EXPECT_EQ(steps[14].kind, K::WaitFor);
  EXPECT_EQ(steps[14].name, "Next Button");
  EXPECT_EQ(steps[14].frames, 9000);
}

TEST(TapScript, ABadLineNamesItsFileLineAndWhatWasExpected) {
  struct Case {
    const char* script;
    const char* message;
  } cases[] = {
      {"wait\n", "s.tap: line 1: expected \"wait N\", got 0 word(s) after wait"},
      {"wait x\n", "s.tap: line 1: expected a number of frames, got \"x\""},
      {"wait -3\n", "s.tap: line 1: expected a number of frames of 0 or more"},
      {"\ntap \"Play\n", "s.tap: line 2: expected a closing \" after \"Play"},
      {"bot maybe\n", "s.tap: line 1: expected on or off, got \"maybe\""},
      {"check-layout now\n", "s.tap: line 1: expected \"check-layout\", got 1 word(s) after check-layout"},
      {"drag 1 2 3 4 0\n", "s.tap: line 1: expected a drag of 1 frame or more"},
      {"jump Play\n", "s.tap: line 1: expected a step (wait, wait-scene, wait-for, tap, tap-at, drag, back, bot, expect-save, screenshot, expect-text, check-layout), got \"jump\""},
      // A screenshot's name stays inside the --screenshot folder.
      {"wait 1\nscreenshot ../x\n", "s.tap: line 2: expected a plain file name (letters, digits, spaces, '_', '.' and '-'; not "
                                    "starting with a dot) as the screenshot's NAME, got \"../x\""},
      {"screenshot /tmp/x\n", "s.tap: line 1: expected a plain file name"},
      {"screenshot \"sub\\x\"\n", "s.tap: line 1: expected a plain file name"},
      {"screenshot .hidden\n", "s.tap: line 1: expected a plain file name"},
      {"screenshot \"\"\n", "s.tap: line 1: expected a plain file name"},
      {"screenshot c:x\n", "s.tap: line 1: expected a plain file name"},
  };
  for (const Case& c : cases) {
    try {
      ParseTapScript(c.script, "s.tap");
      ADD_FAILURE() << "accepted: " << c.script;
    } catch (const std::runtime_error& e) {
      // Only the start of the message is compared, up to the length of the expected text, so an
      // entry may leave out the end.
      EXPECT_EQ(std::string(e.what()).substr(0, std::string(c.message).size()), c.message);
    }
  }
}

TEST(TapScript, OnlyARegularFileIsAScript) {
  // A folder would read as an empty script that passes; a FIFO would wait for a writer for good.
  ScratchDir dir{"treadfire-tap"};
  const std::filesystem::path fifo = dir.path() / "fifo.tap";
  // Readable and writable by its owner, so the refusal must come from the kind of file and not
  // from its permissions.
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  for (const std::filesystem::path& file : {dir.path(), fifo, dir.path() / "missing.tap"}) {
    SCOPED_TRACE(file.string());
    try {
      LoadTapScript(file);
      ADD_FAILURE() << "accepted";
    } catch (const std::runtime_error& e) {
      // Finding the text at position 0 makes this a prefix check; the reason in the brackets may
      // differ between the three cases.
      EXPECT_EQ(std::string(e.what()).rfind(file.string() + ": cannot read the script (", 0), 0u) << e.what();
    }
  }
  // The counter-example: a regular file in the same folder loads. The temporary stream closes at
  // the end of the statement, so the text is on disk before it is read.
  std::ofstream(dir.path() / "one.tap") << "wait 2\n";
  EXPECT_EQ(LoadTapScript(dir.path() / "one.tap").size(), 1u);
}

} // namespace
} // namespace tf::test
