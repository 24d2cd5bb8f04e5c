#pragma once
namespace tf {
/// Parses the command line and runs the game (window or headless) or a tool command.
/// Returns the process exit code: 0 success, 1 failure, 2 usage error.
int RunApp(int argc, char** argv);
} // namespace tf
