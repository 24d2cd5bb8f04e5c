#pragma once
// A tap script: the steps a test or a bug report plays through the game, one per line, `#`
// starting a comment. Words are separated by spaces; a word with spaces is written in double
// quotes ("Owned Tank 1").
//
//   wait N                       N frames
//   wait-scene NAME [MAX]        until the active scene is NAME (at most MAX frames, default 1200)
//   tap NAME [MAX]               the one tappable control named or labelled NAME (any case), waited
//                                for at most MAX frames (default 300)
//   wait-for NAME [MAX]          until a control `tap NAME` would find is on screen (at most MAX
//                                frames, default 1200); nothing is tapped
//   tap-at X Y                   a tap at a point of the 1080 x 2160 reference canvas
//   drag X1 Y1 X2 Y2 FRAMES      press, move over FRAMES frames, release
//   back                         the back key
//   bot on | bot off             the autoplay bot plays the level scenes, or stops
//   expect-save KEY VALUE        the save store holds VALUE under KEY
//   screenshot NAME              NAME.png in the --screenshot folder (a plain file name:
//                                letters, digits, spaces, _ . -, not starting with a dot)
//   expect-text NAME TEXT        the one shown UI object named NAME (any case) shows TEXT (its Text,
//                                or the first Text below it)
//   check-layout                 no text on the screen is cut, covered or overlapping (layout_check.h)
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "runtime/math/vec.h"

namespace tf {

struct ScriptStep {
  enum class Kind { Wait, WaitScene, WaitFor, Tap, TapAt, Drag, Back, Bot, ExpectSave, Screenshot, ExpectText, CheckLayout };
  Kind kind = Kind::Wait;
  int line = 0;               // 1-based line in the file
  std::string name;           // scene, control, key or screenshot name
  std::string value;          // expect-save's value, expect-text's text
  long frames = 0;            // wait, wait-scene's and tap's limits, drag's length
  Vec2 from, to;              // tap-at (from), drag
  bool on = false;            // bot
};

/// Every step's first word, for messages and --help.
inline constexpr const char* kTapScriptSteps =
    "wait, wait-scene, wait-for, tap, tap-at, drag, back, bot, expect-save, screenshot, expect-text, check-layout";

/// The default limits of the waiting steps, in frames.
constexpr long kWaitSceneFrames = 1200;
constexpr long kTapWaitFrames = 300;

/// A script file larger than this is refused unread (a script is a page of steps, not a book).
constexpr size_t kMaxTapScriptBytes = 16u << 20;

/// Parses a script; throws std::runtime_error "FILE: line N: expected ..., got ..." on the first
/// bad line.
std::vector<ScriptStep> ParseTapScript(const std::string& text, const std::string& fileName);
/// Reads and parses `file`; throws std::runtime_error "FILE: cannot read the script (why)" for a
/// file that is missing, no regular file (a folder, a FIFO) or larger than kMaxTapScriptBytes.
std::vector<ScriptStep> LoadTapScript(const std::filesystem::path& file);

} // namespace tf
