#pragma once
// --record and --replay on the command line: what a recording starts with, and playing a replay
// file back from a data folder of its own.
#include "app/command_line.h"
#include "replay/replay_file.h"

namespace tf {

/// Exit code of --replay when the file is no readable replay of this game (a desync exits 6).
inline constexpr int kBadReplayExit = 5;
/// Exit code of --replay at the first checkpoint whose game state differs from the recording.
inline constexpr int kDesyncExit = 6;

/// What a recording of the run `options` starts with: its choices (with the tap script's text),
/// seed, every service setting, the data folder's files as they are now, the game's version and
/// the assets' digest. Call before the run opens the save store.
Replay StartOfRecording(const Options& options);

/// --replay FILE: reads the file (exit 5 with "FILE: where: expected what" when it cannot),
/// writes its starting files into a new data folder (--data-dir, which must be empty or new, or a
/// temporary one removed afterwards), and runs the recorded run with it checking every checkpoint.
int RunReplayCommand(const Options& options);

/// Prints the desync line (and why it may have come) to stderr.
void ReportDesync(long frame, const std::string& what, const Replay& replay);

} // namespace tf
