#include "runtime/core/atomic_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <optional>
#include <system_error>

#include <fmt/format.h>

namespace tf {
namespace fs = std::filesystem;

namespace {

std::string ErrnoText() { return std::strerror(errno); }

/// Closes the descriptor on every path out of the writer.
class FileDescriptor {
public:
  explicit FileDescriptor(int fd) : fd_(fd) {}
  ~FileDescriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  FileDescriptor(const FileDescriptor&) = delete;
  FileDescriptor& operator=(const FileDescriptor&) = delete;
  int get() const { return fd_; }
  /// Closes now and reports whether the close (the last chance for a write error) succeeded.
  bool Close() {
    const int fd = fd_;
    fd_ = -1;
    return ::close(fd) == 0;
  }

private:
  int fd_;
};

/// Writes, flushes and closes `path`; the reason when a step fails.
std::optional<std::string> WriteAndFlush(const fs::path& path, std::string_view bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) return fmt::format("cannot create {}: {}", path.string(), ErrnoText());
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fmt::format("cannot write {}: {}", path.string(), ErrnoText());
    if (n == 0) return fmt::format("cannot write {}: no byte was written", path.string());
    written += size_t(n);
  }
  if (::fsync(fd.get()) != 0) return fmt::format("cannot flush {} to disk: {}", path.string(), ErrnoText());
  if (!fd.Close()) return fmt::format("cannot close {}: {}", path.string(), ErrnoText());
  return std::nullopt;
}

/// Makes the renames in `folder` durable; file systems that cannot flush a folder are fine.
void FlushFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

/// Keeps `file` as its backup; the reason when that fails.
std::string KeepBackup(const fs::path& file) {
  const fs::path backup = BackupPathOf(file);
  std::error_code error;
  fs::remove(backup, error);
  // A hard link keeps `file` in place until the rename replaces it; copy where links are missing.
  fs::create_hard_link(file, backup, error);
  if (!error) return {};
  fs::copy_file(file, backup, fs::copy_options::overwrite_existing, error);
  if (error) return fmt::format("cannot keep {} as backup {}: {}", file.string(), backup.string(), error.message());
  return {};
}

/// The file `path` finally names once every symbolic link (also a dangling one) is followed;
/// none when there are too many links.
std::optional<fs::path> FollowLinks(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  return std::nullopt;
}

} // namespace

fs::path TemporaryPathOf(const fs::path& file) { return fs::path(file) += ".tmp"; }
fs::path BackupPathOf(const fs::path& file) { return fs::path(file) += ".bak"; }

AtomicWriteResult WriteFileAtomically(const fs::path& link, std::string_view bytes, AtomicWriteOptions options) {
  AtomicWriteResult result;
  // A file that is a symbolic link (the player keeps it elsewhere) is written through: the
  // replace happens beside the link's target, and the link stays.
  const std::optional<fs::path> followed = FollowLinks(link);
  if (!followed) {
    result.error = fmt::format("cannot write {}: too many levels of symbolic links", link.string());
    return result;
  }
  const fs::path& file = *followed;
  const fs::path temporary = TemporaryPathOf(file);
  if (std::optional<std::string> failed = WriteAndFlush(temporary, bytes)) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    result.error = std::move(*failed);
    return result;
  }
  std::error_code error;
  if (options.keepBackup && fs::exists(file, error)) result.backupError = KeepBackup(file);
  fs::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    result.error = fmt::format("cannot replace {}: {}", file.string(), error.message());
    return result;
  }
  FlushFolder(file.parent_path());
  return result;
}

} // namespace tf
