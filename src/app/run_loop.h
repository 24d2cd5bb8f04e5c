#pragma once
#include "app/command_line.h"

namespace tf {
struct Replay;
/// Creates the engine, loads the first scene and runs frames until --frames is reached or the
/// game quits. Headless frames are a fixed 1/60 s; window frames use the clock, clamped to 0.1 s.
/// With `playback` (--replay), the recorded run is played back and checked: exit 6 at a desync
/// (the run takes the recording over: `*playback` is left moved from). With --record, the run is
/// recorded into that file at exit.
int RunGame(const Options& options, Replay* playback = nullptr);
} // namespace tf
