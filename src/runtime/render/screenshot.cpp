/*
 * Names and writes PNG pictures of frames. A folder that cannot be used is reported to the caller
 * as text, while a failed write is logged here and returned as false.
 */
#include "runtime/render/screenshot.h"

#include <ctime>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "runtime/render/png_file.h"

namespace tf {

bool PrepareScreenshotDir(const std::filesystem::path& dir, std::string& error) {
  std::error_code ec;
  std::filesystem::create_directories(dir, ec);
  // What is on disk decides, because create_directories also returns false when the folder is
  // already there.
  if (!std::filesystem::is_directory(dir, ec)) {
    error = fmt::format("cannot use '{}' as the screenshot folder: {}", dir.string(),
                        ec ? ec.message() : std::string("not a folder"));
    return false;
  }
  return true;
}

// Padding to six digits keeps the names in frame order when sorted as text, up to frame 999999.
std::string FrameScreenshotName(long frame) { return fmt::format("frame-{:06}.png", frame); }

std::filesystem::path NewScreenshotPath(const std::filesystem::path& dir) {
  std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
  std::filesystem::path file = dir / fmt::format("screenshot-{}.png", stamp);
  // Nothing is created here, so save to the returned path before asking for another; until then
  // the same second gives the same name.
  for (int n = 2; std::filesystem::exists(file); ++n) file = dir / fmt::format("screenshot-{}-{}.png", stamp, n);
  return file;
}

bool SaveScreenshot(const Image& frame, const std::filesystem::path& file) {
  std::string error;
  if (!WritePng(frame, file, &error)) {
    Log::Error("Screenshot failed: {}", error);
    return false;
  }
  Log::Info("Screenshot written to {}", file.string());
  return true;
}

} // namespace tf
