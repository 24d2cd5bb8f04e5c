#include "app/game_setup.h"

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <memory>
#include <string_view>

#include "app/save_command.h"
#include "levels/attack_list_check.h"
#include "levels/campaign_bot.h"
#include "levels/level_run.h"
#include "levels/level_setup.h"
#include "menus/art/menu_art.h"
#include "runtime/audio/audio_library.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/data/data_check.h"
#include "runtime/services/platform_services.h"
#include "save/background_saving.h"
#include "save/startup.h"
#include "platform/install_services.h"
#include "platform/stand_in_content.h"
#include "widgets/save_notice.h"

namespace tf {

void RegisterGameScenes() {
  RegisterConsentScene();
}

void RegisterStartupAssets(const std::filesystem::path& assetsDir) {
  RegisterLevelArt();
  RegisterMenuArt();
  AudioLibrary::Load(assetsDir / "audio");
}

// Needs at least one word in `options.command`, since front() is read at once. The save command
// gets the raw `args` because it parses flags of its own, such as --raw.
int RunToolCommand(const Options& options, const std::vector<std::string>& args) {
  if (options.command.front() == "save") return RunSaveCommand(args);
  std::fprintf(stderr, "treadfire: unknown command '%s'\n\n%s", options.command.front().c_str(), UsageText().c_str());
  return 2;
}

// Runs all three checks even after one fails, so a single call reports everything. If the first
// two find nothing and the sound check returns two lines, both are printed and the result is 1.
int RunDataCheckCommand(const Options&) {
  int code = RunDataCheck(Paths::AssetsDir(), std::cout, RegisterStartupAssets);
  // The tanks' attack lists against the attack buttons: a rule of the game, not of the format.
  if (CheckAttackLists(Paths::AssetsDir(), std::cout, RegisterStartupAssets) > 0) code = 1;
  // Sound recipes are data too; their problems are reported the same way.
  std::vector<std::string> sound = AudioLibrary::Check(Paths::AssetsDir() / "audio");
  for (const std::string& line : sound) std::cout << line << "\n";
  return sound.empty() ? code : 1;
}

// The file is loaded first and the --setting words are applied after it, in order, so the command
// line has the last word. A bad entry does not stop the others.
ServiceSettings RunServiceSettings(const Options& options, bool logProblems) {
  ServiceSettings settings;
  for (const std::string& problem : settings.LoadFile(Paths::DataDir() / ServiceSettings::kFileName))
    if (logProblems) Log::Error("{}", problem);
  for (const std::string& setting : options.settings) {
    std::string error;
    // SetFromArgument must stay left of `&&`: with `logProblems` false, the other order would skip
    // the call and lose the override.
    if (!settings.SetFromArgument(setting, error) && logProblems) Log::Error("--setting: {}", error);  // checked when parsed
  }
  return settings;
}

void AddPlatformServices(Engine& engine, const Options& options) {
  PlatformServicesConfig config;
  config.dataDir = Paths::DataDir();
  config.windowed = !options.headless;
  config.settings = RunServiceSettings(options, true);
  config.content = TreadfireStandInContent();
  engine.Add(std::make_unique<PlatformServices>(std::move(config)));
}

namespace {

std::chrono::milliseconds SlowSaveWritesForTests() {
  // TREADFIRE_SLOW_SAVE_MS=N: every save write takes N ms more, as on a slow disk (the tests that
  // stop or kill the game look at what is on disk then; 0 to 2000).
  const char* set = std::getenv("TREADFIRE_SLOW_SAVE_MS");
  if (!set) return {};
  int ms = 0;
  const std::string_view text(set);
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ms);
  if (error != std::errc() || end != text.data() + text.size() || ms < 0 || ms > 2000) {
    Log::Error("TREADFIRE_SLOW_SAVE_MS: expected a whole number of milliseconds from 0 to 2000, got '{}'; ignored", text);
    return {};
  }
  return std::chrono::milliseconds(ms);
}

} // namespace

void SetUpRun(Engine& engine, const Options& options) {
  OpenSaveStoreAtStartup();
  // From here on the game's saves are written away from its frames.
  InstallBackgroundSaving(engine, SlowSaveWritesForTests());
  AddPlatformServices(engine, options);
  InstallSaveNotice(engine);
  InstallLevelRuntime(engine, Paths::AssetsDir(), !options.headless);
  RegisterMenuArt();
  // After the mixer: the start-up check looks at its audio device.
  InstallServiceControllers();
  engine.Add(std::make_unique<LevelRunSystem>(LevelRunOptions{
      .level = options.level,
      .bot = options.bot,
      .botSkill = FindBotSkill(options.botSkill).value_or(ExpertSkill()),
      .seed = options.seed,
      // A campaign writes its own report and goes on after each level.
      .report = options.report && !options.campaign ? std::optional<std::filesystem::path>(*options.report) : std::nullopt,
      .endWhenOver = options.recordedHeadless.value_or(options.headless) && !options.frames && !options.script &&
                     !options.campaign}));
  if (options.campaign)
    engine.Add(std::make_unique<CampaignBot>(CampaignOptions{.seed = options.seed,
                                                             .maxAttempts = options.maxAttempts,
                                                             .untilLevel = options.untilLevel,
                                                             .botSkill = options.botSkill,
                                                             .noRepairs = options.noRepairs,
                                                             .report = options.report ? std::optional<std::filesystem::path>(*options.report) : std::nullopt}));
}

} // namespace tf
