#pragma once
#include "app/command_line.h"

namespace tf {
/// Creates the engine, loads the first scene and runs frames until --frames is reached or the
/// game quits. Headless frames are a fixed 1/60 s; window frames use the clock, clamped to 0.1 s.
int RunGame(const Options& options);
} // namespace tf
