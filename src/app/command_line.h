#pragma once
// The executable's command line. Parsing never exits the process: it returns the options or a
// usage error with the text to print.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace tf {

struct Options {
  bool help = false;
  bool headless = false;
  std::optional<long> frames;          // --frames N: run N frames, then exit 0
  std::optional<std::string> scene;    // --scene NAME: start in that scene
  std::optional<std::string> dataDir;  // --data-dir DIR
  std::optional<std::string> assetsDir;  // --assets DIR
  uint64_t seed = 0;                   // --seed S
  bool checkData = false;              // --check-data
  std::optional<int> level;            // --level N
  bool bot = false;                    // --bot
  std::string botSkill = "expert";     // --bot-skill NAME: how well the bot plays (levels/bot_skill.h)
  bool noRepairs = false;              // --no-repairs (with --campaign): an attempt is lost at the first death
  std::optional<std::string> report;   // --report FILE
  std::optional<std::string> screenshotDir;  // --screenshot DIR
  std::optional<long> screenshotEvery; // --screenshot-every K
  std::optional<std::string> script;   // --script FILE: play the tap script FILE
  std::optional<std::string> renderer; // --renderer gpu|software: how the window draws (default: the GPU where accelerated)
  bool campaign = false;               // --campaign (with --bot): the whole game from the menus
  int maxAttempts = 10;                // --max-attempts K: a campaign stops at a level failed K times
  int untilLevel = 39;                 // --until-level N: a campaign ends once absolute level N is won
  std::optional<std::string> record;   // --record FILE: write a replay of this run to FILE at exit
  std::optional<std::string> replay;   // --replay FILE: play the recorded run FILE back and check it
  /// Set by --replay, not a flag: whether the recording ran headless, for what depends on it (a
  /// headless run ends itself once the level is over), so that a playback in the other mode ends
  /// where the recording did.
  std::optional<bool> recordedHeadless;
  /// --setting KEY=VALUE, in order (checked against the known service settings when parsed).
  std::vector<std::string> settings;
  /// Words that are not flags (a tool command such as "save show"), in order.
  std::vector<std::string> command;
};

struct ParseResult {
  std::optional<Options> options;
  std::string error;  // set when options is empty: the message for stderr
};

/// A word of the command line that starts with "--": the flag's name and, in the "--name=VALUE"
/// form, its value (everything after the first '='). The one rule for the game's flags and the
/// tool commands' alike: "--data-dir=DIR" is "--data-dir DIR".
struct FlagWord {
  std::string name;
  std::optional<std::string> value;
};
FlagWord SplitFlagWord(const std::string& word);

ParseResult ParseCommandLine(const std::vector<std::string>& args);
/// The --help text: every flag with what it does.
std::string UsageText();

} // namespace tf
