/*
 * Turns the program's words into an Options value or a usage error with its text, and builds the
 * --help text. Both read one table: kFlags says which words are flags and whether they take a
 * value, and UsageText prints the same rows. ParseCommandLine walks the words once from left to
 * right, splits each flag with SplitFlagWord, checks and stores its value, and tests combinations
 * of flags after the walk. Scene names are looked up in SceneTable, so the scenes must be
 * registered before parsing.
 */
#include "app/command_line.h"

#include <charconv>
#include <functional>
#include <map>

#include <fmt/format.h>

#include "levels/bot_skill.h"
#include "levels/tap_script.h"
#include "runtime/core/scene_table.h"
#include "runtime/services/service_settings.h"

namespace tf {
namespace {

// One row of kFlags. A row alone makes a flag known and lists it in the help; it also needs a
// branch in ParseCommandLine's name chain, or the flag is accepted and its value dropped.
struct Flag {
  const char* name;
  const char* argument;  // null for a switch
  const char* help;
};

// One table for parsing and for --help.
const Flag kFlags[] = {
    {"--help", nullptr, "print this help and exit"},
    {"--headless", nullptr, "no window and no audio device (software rendering into memory)"},
    {"--frames", "N", "run N frames, then exit 0"},
    {"--scene", "NAME", "start in the scene NAME (see the list below)"},
    {"--level", "N", "developer: start absolute level N (0-39) directly, unlocking up to N if needed (exit 2 when its scene has no level content yet)"},
    {"--bot", nullptr, "let the autoplay driver play through the pointer input"},
    {"--bot-skill", "NAME", "with --bot: how well the bot plays: expert (default; sees everything at once), quick, casual (human reaction, aim and finger limits) or passive (never touches the screen in a level)"},
    {"--seed", "S", "seed of the game's random source (default 0)"},
    {"--report", "FILE", "write a JSON summary of the run to FILE at exit"},
    {"--screenshot", "DIR", "write the last frame as a PNG into DIR at exit"},
    {"--screenshot-every", "K", "with --screenshot, also write every K-th frame"},
    {"--script", "FILE", "play the tap script FILE (its steps are listed below); a failing step exits 4"},
    {"--campaign", nullptr, "with --bot: play the campaign from the main menu through the menus until level 40 is won or a level fails K times; with --report the report lists every attempt (exit 0 won, 3 stuck, 4 the bot could not go on)"},
    {"--max-attempts", "K", "with --campaign: failed attempts of one level before the campaign stops (default 10)"},
    {"--no-repairs", nullptr, "with --campaign: the bot takes no repair, so an attempt is lost at the first death"},
    {"--until-level", "N", "with --campaign: end once absolute level N (0-39) is won (default 39)"},
    {"--record", "FILE", "write a replay of this run to FILE at exit: its choices, seed, settings, starting save, every input and frame time, and the game state every 60 frames"},
    {"--replay", "FILE", "play the recorded run FILE back (its choices come from the file) and check the game state at each of its checkpoints: exit 6 with 'desync at frame N: ...' at the first difference, 5 when FILE is no readable replay"},
    {"--data-dir", "DIR", "folder of the save file, the log and other files (default: the user's data folder)"},
    {"--assets", "DIR", "folder of the scene and template files (default: assets)"},
    {"--setting", "KEY=VALUE", "change one service setting for this run (repeatable; keys in docs/services.md)"},
    {"--renderer", "gpu|software", "window build: draw on the GPU through whatever renderer SDL gives (gpu), or in software as headless runs do (software); default: the GPU where the renderer is accelerated, else software"},
    {"--check-data", nullptr, "load every scene and template file, report every problem, exit 0 if clean"},
};

// Succeeds only when the number uses up the whole text: "12x", " 12", "+12" and an empty text
// fail, and so does a value too large for T. On "12x" `out` has already become 12, so callers must
// not use it after a failure.
template <typename T> bool ParseNumber(const std::string& text, T& out) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return ec == std::errc() && end == text.data() + text.size();
}

} // namespace

std::string UsageText() {
  std::string text =
      "usage: treadfire [flags]\n"
      "       treadfire save show [--raw] | save get KEY | save set KEY VALUE   [--data-dir DIR]\n\nflags:\n";
  for (const Flag& f : kFlags) {
    // Flag and argument are joined first so that the padding to 24 columns covers both; a longer
    // pair would push its help text to the right, not be cut.
    std::string left = f.argument ? fmt::format("{} {}", f.name, f.argument) : f.name;
    text += fmt::format("  {:<24} {}\n", left, f.help);
  }
  text += "\nexit codes: 0 done, 1 failure, 2 usage error, 3 a campaign stuck, 4 a tap-script step failed or the\n"
          "campaign bot could not go on, 5 a --replay file that cannot be read, 6 a replay that desynced\n";
  text += "\nscenes: " + SceneTable::NamesList() + "\n";
  text += fmt::format("tap-script steps: {} (docs/game.md, Tap scripts)\n", kTapScriptSteps);
  return text;
}

// A flag without '=' has no value, while "--report=" has an empty one; callers can tell the two
// apart. Only the first '=' splits, so "--setting=KEY=VALUE" gives the value "KEY=VALUE".
FlagWord SplitFlagWord(const std::string& word) {
  const size_t equals = word.find('=');
  if (word.rfind("--", 0) != 0 || equals == std::string::npos) return {word, std::nullopt};
  return {word.substr(0, equals), word.substr(equals + 1)};
}

// Stops at the first bad word and returns its message without options. When a flag is repeated the
// last value wins, except for --setting, which collects them all.
ParseResult ParseCommandLine(const std::vector<std::string>& args) {
  Options o;
  // Seed and bot skill have defaults in Options, so their values can't show whether the flag was
  // typed: "--seed 0" looks the same as no --seed. The combination checks below need to know.
  bool seedGiven = false, botSkillGiven = false;
  auto fail = [](std::string message) { return ParseResult{std::nullopt, std::move(message)}; };
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // A word with a single dash, or "--" alone, counts as a command word too, and RunAppUnguarded
    // runs a tool command as soon as there is one.
    if (a.rfind("--", 0) != 0 || a == "--") {
      o.command.push_back(a);
      continue;
    }
    const FlagWord word = SplitFlagWord(a);
    const Flag* flag = nullptr;
    for (const Flag& f : kFlags)
      if (word.name == f.name) flag = &f;
    if (!flag) {
      // Flags of tool commands (e.g. "save show --raw") belong to the command.
      if (!o.command.empty()) {
        // The word is kept whole, with any "=VALUE". Flags found in kFlags are still taken by the
        // game after a command word: "save show --raw --data-dir DIR" leaves "save", "show" and
        // "--raw" here.
        o.command.push_back(a);
        continue;
      }
      return fail(fmt::format("treadfire: unknown flag '{}'\n\n{}", a, UsageText()));
    }
    std::string value;
    if (flag->argument) {
      // A joined value comes first, so "--report=" stays empty and does not swallow the next word.
      // Otherwise the next word is the value even if it starts with "--", and advancing i keeps
      // the loop from parsing it again.
      if (word.value) value = *word.value;
      else if (i + 1 >= args.size()) return fail(fmt::format("treadfire: {} needs a value ({})", a, flag->argument));
      else value = args[++i];
    } else if (word.value) {
      return fail(fmt::format("treadfire: {} takes no value, got '{}'", word.name, a));
    }
    auto number = [&](auto& out, const char* what) -> bool {
      using T = std::remove_reference_t<decltype(out)>;
      // Parsed into a local first, because ParseNumber may write a partial result; `out` changes
      // only on success.
      T v{};
      if (!ParseNumber(value, v)) return false;
      (void)what;
      out = v;
      return true;
    };
    const std::string& name = word.name;
    auto badNumber = [&](const char* expected) {
      return fail(fmt::format("treadfire: {} expects {}, got '{}'", name, expected, value));
    };
    // Only recorded here: the remaining words are still checked, so "--help --frames x" ends in
    // the usage error, not the help.
    if (name == "--help") o.help = true;
    else if (name == "--headless") o.headless = true;
    else if (name == "--bot") o.bot = true;
    else if (name == "--check-data") o.checkData = true;
    else if (name == "--campaign") o.campaign = true;
    else if (name == "--no-repairs") o.noRepairs = true;
    else if (name == "--bot-skill") {
      if (!FindBotSkill(value))
        return fail(fmt::format("treadfire: --bot-skill expects one of {}, got '{}'", BotSkillNames(), value));
      o.botSkill = value;
      botSkillGiven = true;
    }
    else if (name == "--max-attempts") {
      int n = 0;
      if (!number(n, "attempts") || n < 1) return badNumber("a whole number of attempts (1 or more)");
      o.maxAttempts = n;
    } else if (name == "--until-level") {
      int n = 0;
      if (!number(n, "level") || n < 0 || n > 39) return badNumber("a level number from 0 to 39");
      o.untilLevel = n;
    }
    else if (name == "--frames") {
      long n = 0;
      if (!number(n, "frames") || n < 0) return badNumber("a whole number of frames (0 or more)");
      o.frames = n;
    } else if (name == "--screenshot-every") {
      long n = 0;
      // K counts from 1, unlike --frames, where 0 is a valid count.
      if (!number(n, "k") || n < 1) return badNumber("a whole number of frames (1 or more)");
      o.screenshotEvery = n;
    } else if (name == "--level") {
      int n = 0;
      if (!number(n, "level") || n < 0 || n > 39) return badNumber("a level number from 0 to 39");
      o.level = n;
    } else if (name == "--seed") {
      uint64_t s = 0;
      // The unsigned type does the range check: from_chars takes no minus sign for it, so "-1"
      // fails, as does a number beyond 64 bits.
      if (!number(s, "seed")) return badNumber("a non-negative whole number");
      o.seed = s;
      seedGiven = true;
    } else if (name == "--scene") {
      if (!SceneTable::Find(value))
        return fail(fmt::format("treadfire: --scene: there is no scene named '{}'; the scenes are {}", value,
                                SceneTable::NamesList()));
      o.scene = value;
    } else if (name == "--data-dir") {
      // An empty word would silently mean the player's real data folder.
      if (value.empty()) return fail("treadfire: --data-dir needs a folder, not an empty word");
      o.dataDir = value;
    }
    else if (name == "--assets") o.assetsDir = value;
    else if (name == "--report") o.report = value;
    else if (name == "--screenshot") o.screenshotDir = value;
    else if (name == "--script") o.script = value;
    else if (name == "--record") o.record = value;
    else if (name == "--replay") o.replay = value;
    else if (name == "--renderer") {
      if (value != "gpu" && value != "software")
        return fail(fmt::format("treadfire: --renderer expects gpu or software, got '{}'", value));
      o.renderer = value;
    }
    else if (name == "--setting") {
      // A throwaway object that only tests the key and value; the text itself is kept in order for
      // the run to apply.
      ServiceSettings check;
      std::string error;
      if (!check.SetFromArgument(value, error)) return fail(fmt::format("treadfire: --setting: {}", error));
      o.settings.push_back(value);
    }
  }
  // Combinations are tested after the loop so that the order of the flags does not matter:
  // "--renderer gpu --headless" and the reverse are both refused.
  if (o.renderer && o.headless)
    return fail("treadfire: --renderer is for the window build; headless runs always draw in software");
  if (botSkillGiven && !o.bot) return fail("treadfire: --bot-skill needs --bot (it says how the bot plays)");
  if (o.noRepairs && !o.campaign) return fail("treadfire: --no-repairs needs --campaign (it is the campaign bot's repair policy)");
  if (o.campaign) {
    if (!o.bot) return fail("treadfire: --campaign needs --bot (the bot plays the campaign)");
    if (o.level || o.scene || o.script)
      return fail("treadfire: --campaign starts from the main menu; it takes no --level, --scene or --script");
  }
  if (o.replay) {
    // The recorded run's choices are in the file; other ones would only make it desync.
    if (o.record) return fail("treadfire: --replay plays a recording; it takes no --record");
    // Tests whether a flag was given, not its value, so "--frames 0" and "--seed 0" are refused as
    // well. Flags such as --headless, --report and --data-dir stay allowed.
    if (o.level || o.scene || o.script || o.campaign || o.bot || o.frames || !o.settings.empty() || seedGiven || botSkillGiven ||
        o.noRepairs)
      return fail("treadfire: --replay takes the run's choices from the file; it takes no --level, --scene, --script, "
                  "--campaign, --bot, --bot-skill, --no-repairs, --frames, --seed or --setting");
  }
  return ParseResult{o, {}};
}

} // namespace tf
