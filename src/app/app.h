#pragma once
namespace tf {
/// Parses the command line and runs the game (window or headless) or a tool command.
/// Returns the process exit code: 0 success, 1 failure, 2 usage error, 3 a campaign stuck, 4 a tap
/// script step failed, 5 a --replay file that cannot be read, 6 a replay that desynced.
int RunApp(int argc, char** argv);
} // namespace tf
