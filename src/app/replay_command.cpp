/*
 * Captures the starting state of a run for a recording, and plays a recorded run back.
 * StartOfRecording gathers the choices, seed, settings and data files into a Replay.
 * RunReplayCommand goes the other way: it loads such a Replay, turns it into Options, lays its
 * files out in a separate data folder, and hands both to RunGame. Everything that can be refused
 * is checked before the engine exists, so a bad replay, a bad folder and a desync each end with
 * their own exit code. ReportDesync then names a likely reason for a mismatch.
 */
#include "app/replay_command.h"

#include <stdlib.h>  // mkdtemp

#include <cstdio>
#include <fstream>

#include <fmt/format.h>

#include "app/game_setup.h"
#include "app/run_loop.h"
#include "levels/bot_skill.h"
#include "levels/tap_script.h"
#include "replay/data_files.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/core/regular_file.h"
#include "runtime/core/scene_table.h"

namespace tf {
namespace {

// The script as --script will read it (a FIFO is refused, not waited on, before the run starts).
std::optional<std::string> ReadScriptText(const std::filesystem::path& file) {
  RegularFileText read = ReadRegularFile(file, kMaxTapScriptBytes);
  if (!read.ok()) return std::nullopt;
  return std::move(read.bytes);
}

// A path that does not exist counts as new, while an existing regular file is refused because it
// is not a directory.
bool EmptyOrNew(const std::filesystem::path& dir) {
  std::error_code error;
  if (!std::filesystem::exists(dir, error)) return true;
  return std::filesystem::is_directory(dir, error) && std::filesystem::is_empty(dir, error);
}

// A folder of its own for one replay, removed when the replay ends.
class ScratchFolder {
public:
  bool Make(std::string& error) {
    std::string pattern = (std::filesystem::temp_directory_path() / "treadfire-replay-XXXXXX").string();
    // mkdtemp replaces the six X characters in place, so pattern holds the real folder name only
    // after this call succeeds.
    if (!::mkdtemp(pattern.data())) {
      error = "cannot make a temporary folder";
      return false;
    }
    path_ = pattern;
    return true;
  }
  ~ScratchFolder() {
    std::error_code ignored;
    // path_ stays empty when Make failed, so nothing is removed then. The error_code overload
    // keeps a failed removal from throwing out of a destructor.
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  const std::filesystem::path& path() const { return path_; }

private:
  std::filesystem::path path_;
};

// The recorded choices as this game's options; ReplayFileError for choices it does not know.
Options RecordedOptions(const Replay& replay, const Options& given, const std::string& file) {
  // This lambda always throws, so the checks below can call it and carry on as if the value were
  // good.
  auto bad = [&](const std::string& where, const std::string& expected) {
    throw ReplayFileError(fmt::format("{}: {}: expected {}", file, where, expected));
  };
  Options o;
  // How the run is shown comes from the present command line; what is played comes from the
  // replay. The recorded headless flag is kept apart because SetUpRun uses it to decide
  // endWhenOver: a run recorded headless and replayed in a window still ends by the recorded rule.
  // Fields not assigned here keep their defaults, and script is filled in later by
  // RunReplayCommand.
  o.headless = given.headless;
  o.recordedHeadless = replay.run.headless;
  o.report = given.report;
  o.screenshotDir = given.screenshotDir;
  o.screenshotEvery = given.screenshotEvery;
  o.assetsDir = given.assetsDir;
  o.renderer = given.renderer;
  o.replay = given.replay;
  o.seed = replay.seed;
  o.scene = replay.run.scene;
  if (o.scene && !SceneTable::Find(*o.scene)) bad("$.run.scene", fmt::format("a scene of this game ({})", SceneTable::NamesList()));
  o.level = replay.run.level;
  o.bot = replay.run.bot;
  o.botSkill = replay.run.botSkill;
  if (!FindBotSkill(o.botSkill)) bad("$.run.botSkill", fmt::format("a bot skill of this game ({})", BotSkillNames()));
  o.noRepairs = replay.run.noRepairs;
  o.campaign = replay.run.campaign;
  o.maxAttempts = replay.run.maxAttempts;
  o.untilLevel = replay.run.untilLevel;
  o.frames = replay.run.frames;
  if (o.campaign && (!o.bot || o.level || o.scene || replay.run.scriptText))
    bad("$.run", "a campaign with the bot and no level, scene or script");
  // The script is read now, so a bad one is a bad replay (exit 5) and not a bad --script (exit 2).
  if (replay.run.scriptText) {
    try {
      // The parsed steps are thrown away; only the exception matters here. RunGame loads the
      // script again from the file RunReplayCommand writes.
      ParseTapScript(*replay.run.scriptText, replay.run.scriptName.value_or("script.tap"));
    } catch (const std::exception& e) {
      bad("$.run.script.text", fmt::format("a tap script the game can play ({})", e.what()));
    }
  }
  for (size_t i = 0; i < replay.settings.size(); ++i) {
    // Each setting is tried on a fresh ServiceSettings, so the error names the index of the one
    // entry at fault.
    ServiceSettings check;
    std::string error;
    if (!check.SetFromArgument(replay.settings[i], error)) bad(fmt::format("$.settings[{}]", i), "a setting of this game: " + error);
    o.settings.push_back(replay.settings[i]);
  }
  return o;
}

} // namespace

// The data folder must still be untouched here, which is why RunGame calls this before SetUpRun
// opens the save store.
Replay StartOfRecording(const Options& options) {
  Replay r;
  r.game = std::string(kGameVersion);
  r.assets = AssetsDigest(Paths::AssetsDir());
  r.run.scene = options.scene;
  r.run.level = options.level;
  r.run.bot = options.bot;
  r.run.botSkill = options.botSkill;
  r.run.noRepairs = options.noRepairs;
  r.run.campaign = options.campaign;
  r.run.maxAttempts = options.maxAttempts;
  r.run.untilLevel = options.untilLevel;
  r.run.frames = options.frames;
  if (options.script) {
    r.run.scriptName = *options.script;
    // An unreadable script fails the run itself a moment later; the recording keeps it empty.
    r.run.scriptText = ReadScriptText(*options.script).value_or("");
  }
  r.run.headless = options.headless;
  r.seed = options.seed;
  // Problems are not logged here, since AddPlatformServices builds the same settings during set-up
  // and logs them then.
  const ServiceSettings settings = RunServiceSettings(options, false);
  // Every known key is written with its effective value, defaults included. On playback these
  // become --setting overrides, so the run does not depend on a settings file or on defaults that
  // have changed since.
  for (const SettingInfo& info : ServiceSettings::Known()) r.settings.push_back(fmt::format("{}={}", info.key, settings.Text(info.key)));
  r.dataFiles = CaptureDataFiles(Paths::DataDir());
  return r;
}

// Loading and checking come first, then the folder, the starting files, the script, and only then
// the switch of Paths to the new folder. The local scratch object must outlive RunGame, because
// its destructor deletes the files the run uses.
int RunReplayCommand(const Options& options) {
  const std::string file = *options.replay;
  Replay replay;
  Options run;
  try {
    replay = LoadReplay(file);
    run = RecordedOptions(replay, options, file);
  } catch (const ReplayFileError& e) {
    std::fprintf(stderr, "treadfire: %s\n", e.what());
    return kBadReplayExit;
  }
  if (replay.game != kGameVersion)
    Log::Info("{} was recorded by version {} of the game; this is {}", file, replay.game, kGameVersion);

  // The replay's own data folder, so that its starting save never replaces a player's.
  ScratchFolder scratch;
  std::string error;
  if (!scratch.Make(error)) {
    std::fprintf(stderr, "treadfire: --replay: %s\n", error.c_str());
    return 1;
  }
  std::filesystem::path dataDir = scratch.path() / "data";
  if (options.dataDir) {
    if (!EmptyOrNew(*options.dataDir)) {
      std::fprintf(stderr, "treadfire: --replay: --data-dir %s must be empty or new: the replay writes its starting save there\n",
                   options.dataDir->c_str());
      return 2;
    }
    // A folder named by the user lies outside the scratch folder, so the save and log of the
    // replay remain there afterwards.
    dataDir = *options.dataDir;
  }
  if (!WriteDataFiles(dataDir, replay.dataFiles, error)) {
    std::fprintf(stderr, "treadfire: --replay: %s\n", error.c_str());
    return 1;
  }
  if (replay.run.scriptText) {
    // The script as it was recorded, under its own file name (its messages name that file).
    std::filesystem::path name = std::filesystem::path(replay.run.scriptName.value_or("script.tap")).filename();
    // Only the last part of the recorded path is used, so "tests/a.tap" becomes "a.tap" in the
    // scratch folder. A name that is not a plain file name falls back to "script.tap".
    if (!IsPlainFileName(name.string())) name = "script.tap";
    std::filesystem::path script = scratch.path() / name;
    std::ofstream out(script, std::ios::binary);
    out << *replay.run.scriptText;
    out.close();
    // Tested after close, because buffered text may fail to reach the disk only when it is
    // flushed.
    if (!out) {
      std::fprintf(stderr, "treadfire: --replay: cannot write the recorded script to %s\n", script.c_str());
      return 1;
    }
    run.script = script.string();
  }
  Paths::SetDataDir(dataDir);
  if (!Log::OpenFile(dataDir / "treadfire.log")) Log::Error("Cannot open the log file in {}", dataDir.string());
  // RunGame moves out of replay, so nothing below may read it.
  int code = RunGame(run, &replay);
  // The log may lie inside the scratch folder, so it is closed before the return destroys that
  // folder.
  Log::CloseFile();
  return code;
}

// Only one reason is printed. Differing assets are looked at first, so the version line appears
// only when the assets match.
void ReportDesync(long frame, const std::string& what, const Replay& replay) {
  std::fprintf(stderr, "desync at frame %ld: %s\n", frame, what.c_str());
  if (replay.assets != AssetsDigest(Paths::AssetsDir()))
    std::fprintf(stderr, "(the game's data files, assets/, differ from the ones this was recorded with: "
                         "a recording of other data is expected to desync; record it again)\n");
  else if (replay.game != kGameVersion)
    std::fprintf(stderr, "(recorded by version %s of the game; this is %s)\n", replay.game.c_str(), std::string(kGameVersion).c_str());
}

} // namespace tf
