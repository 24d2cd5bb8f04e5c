#pragma once
// The one way the game replaces a file it writes (the save, the service files, the settings):
// the new bytes go to "<file>.tmp", which is written whole, flushed to disk (fsync) and closed
// (each step checked), then renamed over the file, and the folder is flushed. At every moment the
// file is either the old or the new complete file: a full disk, a read-only folder or a crash
// leaves the old content in place. Logs are appended and do not come here.
#include <filesystem>
#include <string>
#include <string_view>

namespace tf {

struct AtomicWriteOptions {
  /// Keeps the file being replaced as "<file>.bak" (the save file's backup).
  bool keepBackup = false;
};

struct AtomicWriteResult {
  /// Why the file was not replaced (naming the file and the reason); empty when it was.
  std::string error;
  /// With keepBackup: why the backup could not be made (the file was still replaced).
  std::string backupError;
  bool ok() const { return error.empty(); }
};

/// Replaces `file` with `bytes` as described above. The temporary file is removed when a step
/// fails. When `file` is a symbolic link, the link's final target is replaced (its temporary and
/// backup beside it) and the link is kept. Missing parent folders are not created.
AtomicWriteResult WriteFileAtomically(const std::filesystem::path& file, std::string_view bytes,
                                      AtomicWriteOptions options = {});

std::filesystem::path TemporaryPathOf(const std::filesystem::path& file);
std::filesystem::path BackupPathOf(const std::filesystem::path& file);

} // namespace tf
