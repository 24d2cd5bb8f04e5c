/*
 * Turns the text of a tap script into the steps that a script player runs. LoadTapScript reads the
 * file and passes its text to ParseTapScript, which splits each line into words, matches the first
 * word to a step and checks the rest. The first mistake throws with the file name and line, so a
 * caller gets a complete list or none, and bad scripts stop before a step has run.
 */
#include "levels/tap_script.h"

#include <charconv>
#include <sstream>
#include <stdexcept>

#include <fmt/format.h>

#include "runtime/core/plain_file_name.h"
#include "runtime/core/regular_file.h"

namespace tf {
namespace {

// Splits at spaces and tabs; '\r' counts as a space so that files with Windows line ends parse
// alike. Quotes group words only at the start of a word: tap "Level 2" gives two words, while a
// quote inside a bare word is an ordinary character. There is no escape for a quote within quotes.
std::vector<std::string> SplitWords(const std::string& line, const std::string& where) {
  std::vector<std::string> words;
  size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    // '#' opens a comment only where a word would start, so a#b stays one word and "#1" in quotes
    // is kept.
    if (i >= line.size() || line[i] == '#') break;
    std::string word;
    if (line[i] == '"') {
      size_t end = line.find('"', i + 1);
      if (end == std::string::npos) throw std::runtime_error(where + ": expected a closing \" after " + line.substr(i));
      // An empty pair of quotes gives an empty word, which still counts as an argument;
      // expect-text can thus ask for an empty text.
      word = line.substr(i + 1, end - i - 1);
      i = end + 1;
    } else {
      while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') word += line[i++];
    }
    words.push_back(std::move(word));
  }
  return words;
}

// T is long for frame counts and float for canvas positions. from_chars ignores the locale, so the
// decimal sign is always a point, and it accepts neither leading spaces nor a plus sign.
template <typename T> T Number(const std::string& word, const std::string& where, const char* what) {
  T v{};
  auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), v);
  // The whole word must be used up: "12x" parses 12 but stops early and is refused, as are an
  // empty word and a number too large for T.
  if (ec != std::errc() || end != word.data() + word.size())
    throw std::runtime_error(fmt::format("{}: expected {}, got \"{}\"", where, what, word));
  return v;
}

} // namespace

std::vector<ScriptStep> ParseTapScript(const std::string& text, const std::string& fileName) {
  std::vector<ScriptStep> steps;
  std::istringstream in(text);
  std::string line;
  // Blank and comment lines are counted too, so the numbers in messages match an editor's.
  for (int n = 1; std::getline(in, line); ++n) {
    const std::string where = fmt::format("{}: line {}", fileName, n);
    std::vector<std::string> w = SplitWords(line, where);
    if (w.empty()) continue;
    ScriptStep s;
    s.line = n;
    const std::string& op = w[0];
    // Counts the words after the step's name, between lo and hi. Each branch calls it before
    // reading w[1] and beyond, since those indexes exist only once it has returned.
    auto need = [&](size_t lo, size_t hi, const char* form) {
      if (w.size() - 1 < lo || w.size() - 1 > hi)
        throw std::runtime_error(fmt::format("{}: expected \"{}\", got {} word(s) after {}", where, form, w.size() - 1, op));
    };
    if (op == "wait") {
      need(1, 1, "wait N");
      s.kind = ScriptStep::Kind::Wait;
      s.frames = Number<long>(w[1], where, "a number of frames");
    } else if (op == "wait-scene") {
      need(1, 2, "wait-scene NAME [MAX_FRAMES]");
      s.kind = ScriptStep::Kind::WaitScene;
      s.name = w[1];
      // An optional limit replaces the default; an explicit 0 is valid and means a single look.
      s.frames = w.size() > 2 ? Number<long>(w[2], where, "a number of frames") : kWaitSceneFrames;
    } else if (op == "wait-for") {
      need(1, 2, "wait-for NAME [MAX_FRAMES]");
      s.kind = ScriptStep::Kind::WaitFor;
      s.name = w[1];
      s.frames = w.size() > 2 ? Number<long>(w[2], where, "a number of frames") : kWaitSceneFrames;
    } else if (op == "tap") {
      need(1, 2, "tap NAME [MAX_FRAMES]");
      s.kind = ScriptStep::Kind::Tap;
      s.name = w[1];
      s.frames = w.size() > 2 ? Number<long>(w[2], where, "a number of frames") : kTapWaitFrames;
    } else if (op == "tap-at") {
      need(2, 2, "tap-at X Y");
      s.kind = ScriptStep::Kind::TapAt;
      s.from = {Number<float>(w[1], where, "a canvas x"), Number<float>(w[2], where, "a canvas y")};
    } else if (op == "drag") {
      need(5, 5, "drag X1 Y1 X2 Y2 FRAMES");
      s.kind = ScriptStep::Kind::Drag;
      s.from = {Number<float>(w[1], where, "a canvas x"), Number<float>(w[2], where, "a canvas y")};
      s.to = {Number<float>(w[3], where, "a canvas x"), Number<float>(w[4], where, "a canvas y")};
      s.frames = Number<long>(w[5], where, "a number of frames");
      // Stricter than the common check below, which lets 0 through: a drag needs at least one
      // frame of movement.
      if (s.frames < 1) throw std::runtime_error(where + ": expected a drag of 1 frame or more");
    } else if (op == "back") {
      need(0, 0, "back");
      s.kind = ScriptStep::Kind::Back;
    } else if (op == "bot") {
      need(1, 1, "bot on|off");
      if (w[1] != "on" && w[1] != "off") throw std::runtime_error(fmt::format("{}: expected on or off, got \"{}\"", where, w[1]));
      s.kind = ScriptStep::Kind::Bot;
      // The check above leaves just two spellings, so anything that is not "on" is "off" here.
      s.on = w[1] == "on";
    } else if (op == "expect-save") {
      need(2, 2, "expect-save KEY VALUE");
      s.kind = ScriptStep::Kind::ExpectSave;
      s.name = w[1];
      s.value = w[2];
    } else if (op == "screenshot") {
      need(1, 1, "screenshot NAME");
      s.kind = ScriptStep::Kind::Screenshot;
      s.name = w[1];
      // NAME.png goes into the --screenshot folder and nowhere else (a replay carries its script).
      if (!IsPlainFileName(s.name + ".png"))
        throw std::runtime_error(fmt::format("{}: expected {} as the screenshot's NAME, got \"{}\"", where, kPlainFileNameRule, s.name));
    } else if (op == "expect-text") {
      need(2, 2, "expect-text NAME TEXT");
      s.kind = ScriptStep::Kind::ExpectText;
      s.name = w[1];
      s.value = w[2];
    } else if (op == "check-layout") {
      need(0, 0, "check-layout");
      s.kind = ScriptStep::Kind::CheckLayout;
    } else {
      throw std::runtime_error(fmt::format("{}: expected a step ({}), got \"{}\"", where, kTapScriptSteps, op));
    }
    // One check for all steps with a frame count: Number<long> accepts "-5", and a negative count
    // would make a wait end at once.
    if (s.frames < 0) throw std::runtime_error(where + ": expected a number of frames of 0 or more");
    steps.push_back(std::move(s));
  }
  return steps;
}

std::vector<ScriptStep> LoadTapScript(const std::filesystem::path& file) {
  // A folder opens as a stream that reads nothing (an empty script that "passes"), and a FIFO
  // waits for a writer: only a regular file is a script.
  const RegularFileText read = ReadRegularFile(file, kMaxTapScriptBytes);
  // Covers each reason the reader reports, and the message carries that reason along with the
  // path.
  if (!read.ok()) throw std::runtime_error(fmt::format("{}: cannot read the script ({})", file.string(), read.error));
  return ParseTapScript(read.bytes, file.string());
}

} // namespace tf
