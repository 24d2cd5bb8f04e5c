#pragma once
// Saving during a game run: the store's writer runs (its own thread on the desktop; in the browser,
// one write after each frame) and the engine drives it. Leaving a level scene (for the menus, or
// for the next or the same level) waits until the level's saves are on disk, and so does the end
// of the engine (quitting). Going to the background waits too: the window build calls
// SaveSystem::FlushSaves on focus loss.
#include <chrono>

namespace tf {

class Engine;

/// Starts the writer and adds the system that drives it to `engine` (which then owns it); when
/// the engine ends, every save asked for is written and later saves are written at once again.
/// `delayPerWrite`: the slow-disk hook of tests and benchmarks. The store must be open.
void InstallBackgroundSaving(Engine& engine, std::chrono::milliseconds delayPerWrite = {});

} // namespace tf
