/*
 * Turns the outcomes of the runtime's file helpers into SaveError, whose kind decides what
 * recovery does next: Access is retried and the file left in place, Invalid lets it be moved
 * aside. Reading picks that kind, replacing reports a failed write, and moving aside frees the
 * save's name while keeping its bytes.
 */
#include "save/save_file_io.h"

#include <string>
#include <system_error>

#include <fmt/format.h>

#include "runtime/core/atomic_file.h"
#include "runtime/core/log.h"
#include "runtime/core/regular_file.h"
#include "save/save_error.h"

namespace tf {
namespace fs = std::filesystem;

std::vector<uint8_t> ReadFileBounded(const fs::path& file, size_t maxBytes) {
  using Failure = RegularFileText::Failure;
  RegularFileText read = ReadRegularFile(file, maxBytes);
  switch (read.failure) {
    case Failure::None:
      return std::vector<uint8_t>(read.bytes.begin(), read.bytes.end());
    // A missing file counts as Access too, so LoadRetrying tries again instead of treating it as a
    // bad save.
    case Failure::Missing:
    case Failure::Access:
      throw SaveError(read.error, SaveError::Kind::Access);
    case Failure::NotRegular:
      // A folder (or other non-file) in the save file's place is plainly not a save: Kind::Invalid.
      throw SaveError(read.error);
    case Failure::TooLarge:
      throw SaveError(fmt::format("{} is {} bytes, more than a save file may hold ({} bytes)", file.string(), read.size, maxBytes));
  }
  // Reached only by a value outside the cases above; Access keeps the file from being moved.
  throw SaveError(read.error, SaveError::Kind::Access);
}

void ReplaceFileAtomically(const fs::path& file, std::span<const uint8_t> bytes) {
  const AtomicWriteResult result = WriteFileAtomically(
      file, std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), {.keepBackup = true});
  if (!result.backupError.empty()) Log::Error("[SaveGame] --> {}", result.backupError);
  if (!result.ok()) throw SaveError(result.error);
}

fs::path MoveAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = fs::path(file) += (n == 1 ? std::string(".unreadable") : fmt::format(".unreadable-{}", n));
    std::error_code error;
    // Renaming can silently replace an existing file on POSIX, so a name is used only when known
    // to be free; a failed check counts as taken.
    if (fs::exists(aside, error) || error) continue;
    fs::rename(file, aside, error);
    if (!error) return aside;
    // After a copy the original is still in place, so callers must not take a returned path to
    // mean that `file` is gone; OpenStoreRecovering checks again before writing.
    fs::copy_file(file, aside, fs::copy_options::none, error);
    if (!error) return aside;
    throw SaveError(fmt::format("cannot move {} aside to {}: {}", file.string(), aside.string(), error.message()));
  }
  throw SaveError(fmt::format("cannot move {} aside: every name up to {}.unreadable-9999 is taken", file.string(),
                              file.string()));
}

} // namespace tf
