#pragma once
// The browser build's run: the page's animation-frame callback drives the window loop, one frame
// per call; files written to the data folder are flushed to the page's persistent storage
// (IndexedDB, mounted over SDL's data folder by pre.js before the program starts).
#include <chrono>
#include <memory>

#include "app/command_line.h"

namespace tf {

class Engine;
class RenderSystem;

/// Opens the window (the page's canvas) and hands the engine to the browser's frame loop. Returns
/// at once (0, or 1 when the canvas cannot be used); the engine then lives as long as the page.
int RunInBrowser(std::unique_ptr<Engine> engine, RenderSystem& renderer, const Options& options,
                 std::chrono::steady_clock::time_point start);

} // namespace tf
