#include "app/app.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "app/game_setup.h"
#include "app/large_blocks.h"
#include "app/replay_command.h"
#include "app/run_loop.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"

namespace tf {
namespace {

int RunAppUnguarded(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  RegisterGameScenes();
  ParseResult parsed = ParseCommandLine(args);
  if (!parsed.options) {
    std::fprintf(stderr, "%s\n", parsed.error.c_str());
    return 2;
  }
  const Options& options = *parsed.options;
  if (options.help) {
    std::fputs(UsageText().c_str(), stdout);
    return 0;
  }
  if (!options.command.empty()) return RunToolCommand(options, args);
  if (options.assetsDir) Paths::SetAssetsDir(*options.assetsDir);
  if (options.checkData) return RunDataCheckCommand(options);
  if (std::error_code ignored; !std::filesystem::is_directory(Paths::AssetsDir(), ignored)) {
    std::fprintf(stderr, "treadfire: no assets folder at '%s'; run from the checkout or pass --assets DIR\n",
                 Paths::AssetsDir().string().c_str());
    return 1;
  }

  if (options.replay) return RunReplayCommand(options);
  // A window's memory counts (a phone's); a headless run's allocator is left as it is.
  if (!options.headless) ReturnLargeBlocksToTheSystem();
  if (options.dataDir) Paths::SetDataDir(*options.dataDir);
  if (!Log::OpenFile(Paths::DataDir() / "treadfire.log"))
    Log::Error("Cannot open the log file in {}; logging to stderr only", Paths::DataDir().string());

  return RunGame(options);
}

} // namespace

int RunApp(int argc, char** argv) {
  // A failure nothing below could handle (bad data met while setting up, a device that will not
  // open) ends the program with its message and a failure code instead of an abort.
  try {
    return RunAppUnguarded(argc, argv);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "treadfire: %s\n", e.what());
    return 1;
  }
}

} // namespace tf
