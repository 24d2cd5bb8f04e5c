#pragma once
// The replay file: what a run needs to be played again — the command-line choices, the seed, the
// service settings, the data folder's files at the start (the save among them), every frame's time
// and input, and the game state every 60 frames (the layout: docs/replay.md).
//
//   Replay r = LoadReplay("run.replay");         // throws ReplayFileError: "FILE: JSON-PATH: expected …"
//   std::string text = WriteReplay(r);            // the file's text; ReadReplay(text, name) gives r back
//
// The reader takes any bytes: what is not a replay of this format is refused with the place and
// what was expected there, never read half-way.
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "replay/state_summary.h"
#include "runtime/core/plain_file_name.h"  // IsPlainFileName: the names of the data files carried
#include "runtime/input/input_event.h"
#include "runtime/input/viewport.h"

namespace tf {

/// The file's "format" value and the one layout version this game reads and writes.
inline constexpr std::string_view kReplayFormat = "treadfire-replay";
inline constexpr int kReplayVersion = 1;
/// The game's version as replay files record it (a replay of another version may desync, and its
/// message says so). Raise it with each release.
inline constexpr std::string_view kGameVersion = "1.0";
/// A checkpoint is stored after every this many frames (and after the last one).
inline constexpr long kCheckpointFrames = 60;

class ReplayFileError : public std::runtime_error {
public:
  using std::runtime_error::runtime_error;
};

/// The command-line choices of the recorded run.
struct ReplayRun {
  std::optional<std::string> scene;   // --scene
  std::optional<int> level;           // --level (absolute, 0-39)
  bool bot = false;                   // --bot
  std::string botSkill = "expert";    // --bot-skill (the key is written only when not expert)
  bool noRepairs = false;             // --no-repairs (written only when set)
  bool campaign = false;              // --campaign
  int maxAttempts = 10;               // --max-attempts
  int untilLevel = 39;                // --until-level
  std::optional<long> frames;         // --frames
  std::optional<std::string> scriptName;  // --script: the file's name as given
  std::optional<std::string> scriptText;  // and its text when the run started
  bool headless = true;               // recorded headless (false: in the window)
  bool operator==(const ReplayRun&) const = default;
};

/// Frames in a row that ran with the same time (seconds, unscaled).
struct FrameTimes {
  long count = 0;
  float seconds = 0;
  bool operator==(const FrameTimes&) const = default;
};

/// An input event applied at the start of frame `frame` (frames count from 1).
struct RecordedEvent {
  long frame = 0;
  InputEvent event;
  bool operator==(const RecordedEvent&) const = default;
};

/// Something set from outside the game between frames, in effect from frame `frame` on.
struct ViewportChange {
  long frame = 0;
  Viewport viewport;
  bool operator==(const ViewportChange& o) const {
    return frame == o.frame && viewport.windowSize == o.viewport.windowSize && viewport.origin == o.viewport.origin &&
           viewport.size == o.viewport.size;
  }
};
struct TimeScaleChange {
  long frame = 0;
  float scale = 1;
  bool operator==(const TimeScaleChange&) const = default;
};

struct Checkpoint {
  long frame = 0;  // the state after this frame
  StateSummary state;
  bool operator==(const Checkpoint&) const = default;
};

struct Replay {
  std::string game;    // the game's version that recorded it
  std::string assets;  // digest of the assets folder it ran with (AssetsDigest)
  ReplayRun run;
  uint64_t seed = 0;
  /// Every service setting as KEY=VALUE, as the run had them.
  std::vector<std::string> settings;
  /// The data folder's files at the start, by file name ("Data1" is the save; absent: no save).
  std::map<std::string, std::vector<uint8_t>> dataFiles;
  long frames = 0;  // frames run
  std::vector<FrameTimes> frameTimes;   // in order; their counts add up to `frames`
  std::vector<RecordedEvent> events;    // in frame order
  std::vector<ViewportChange> viewports;
  std::vector<TimeScaleChange> timeScales;
  std::vector<long> returnsToFront;     // frames before which the window came back to the front
  std::vector<Checkpoint> checkpoints;  // in frame order
  bool operator==(const Replay&) const = default;
};

std::string WriteReplay(const Replay& replay);
/// `fileName` names the file in error messages.
Replay ReadReplay(std::string_view text, const std::string& fileName);
/// Reads the file (at most 64 MiB); ReplayFileError also when it cannot be read.
Replay LoadReplay(const std::filesystem::path& file);
/// Writes the file; false with `error` set when it cannot.
bool SaveReplay(const Replay& replay, const std::filesystem::path& file, std::string& error);

} // namespace tf
