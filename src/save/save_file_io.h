#pragma once
// Reading and replacing the save file so that a crash or power loss at any moment leaves a
// complete file: the new contents go to "<file>.tmp", which is flushed to disk and then renamed
// over the file; the file it replaces is kept as "<file>.bak".
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <span>
#include <vector>

#include "runtime/core/atomic_file.h"  // TemporaryPathOf, BackupPathOf

namespace tf {

/// The whole file; throws SaveError (naming the file and the reason) when it cannot be read
/// (Kind::Access: cannot be opened, a read failed) or is not a save (Kind::Invalid: not a regular
/// file, larger than `maxBytes`). Never waits on a FIFO or a device in the file's place.
std::vector<uint8_t> ReadFileBounded(const std::filesystem::path& file, size_t maxBytes);

/// Replaces `file` with `bytes` through WriteFileAtomically (runtime/core/atomic_file.h), keeping
/// the current file (if any) as the backup. At every
/// moment `file` is either the old or the new complete file. Throws SaveError when the new file
/// cannot be written (the old one is then untouched); a backup that cannot be made is logged.
/// When `file` is a symbolic link, the link's final target is replaced (its temporary and backup
/// beside it) and the link is kept.
void ReplaceFileAtomically(const std::filesystem::path& file, std::span<const uint8_t> bytes);

/// Renames `file` to the first of "<file>.unreadable", "<file>.unreadable-2", ... that does not
/// exist (copying when renaming fails), so its bytes are kept and never overwritten. Returns the
/// new path; throws SaveError when neither works.
std::filesystem::path MoveAside(const std::filesystem::path& file);

} // namespace tf
