#pragma once
// What the executable sets up around the engine: the game's scenes, tool commands, and the
// systems a run needs (window or headless presentation, physics, audio).
#include <filesystem>
#include <string>
#include <vector>

#include "app/command_line.h"
#include "runtime/services/service_settings.h"

namespace tf {

class Engine;

/// Adds the game's code builders to the scene table (the consent dialog). Idempotent.
void RegisterGameScenes();
/// Registers every sprite, clip and font that data files name (art drawn and sounds synthesized
/// at start-up). Used by a run and by the data check.
void RegisterStartupAssets(const std::filesystem::path& assetsDir);
/// Runs a tool command ("save show", …). `args` are all words after the program name.
int RunToolCommand(const Options& options, const std::vector<std::string>& args);
/// --check-data: loads every scene and template file and reports every problem (0 clean, 1 not).
int RunDataCheckCommand(const Options& options);
/// The service settings of a run: the data folder's settings file with the --setting overrides
/// applied (problems logged when `logProblems`).
ServiceSettings RunServiceSettings(const Options& options, bool logProblems);
/// Adds the platform services: the settings file of the data folder with the --setting
/// overrides applied.
void AddPlatformServices(Engine& engine, const Options& options);
/// Adds the engine systems of a run (presentation, physics, audio, services), opens the stores
/// and creates the service controllers.
void SetUpRun(Engine& engine, const Options& options);

} // namespace tf
