#pragma once
// Screenshot files: the headless build's --screenshot pictures and the window build's F12.
#include <filesystem>
#include <string>

#include "runtime/render/image.h"

namespace tf {

/// Makes `dir` (and its parents) if missing. False with `error` naming the folder on failure.
bool PrepareScreenshotDir(const std::filesystem::path& dir, std::string& error);
/// "frame-000090.png": the picture of frame `frame` (counted from 1).
std::string FrameScreenshotName(long frame);
/// A file name in `dir` that does not exist yet: "screenshot-20250101-120000.png" from the local
/// time, with "-2", "-3", ... added when taken within the same second.
std::filesystem::path NewScreenshotPath(const std::filesystem::path& dir);
/// Writes the PNG and logs where it went (or why it failed).
bool SaveScreenshot(const Image& frame, const std::filesystem::path& file);

} // namespace tf
