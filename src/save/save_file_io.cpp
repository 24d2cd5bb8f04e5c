#include "save/save_file_io.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <string>
#include <system_error>

#include <fmt/format.h>

#include "runtime/core/log.h"
#include "save/save_error.h"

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

void WriteAndFlush(const fs::path& path, std::span<const uint8_t> bytes) {
  FileDescriptor fd(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644));
  if (fd.get() < 0) throw SaveError(fmt::format("cannot create {}: {}", path.string(), ErrnoText()));
  size_t written = 0;
  while (written < bytes.size()) {
    const ssize_t n = ::write(fd.get(), bytes.data() + written, bytes.size() - written);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) throw SaveError(fmt::format("cannot write {}: {}", path.string(), ErrnoText()));
    written += size_t(n);
  }
  if (::fsync(fd.get()) != 0) throw SaveError(fmt::format("cannot flush {} to disk: {}", path.string(), ErrnoText()));
  if (!fd.Close()) throw SaveError(fmt::format("cannot close {}: {}", path.string(), ErrnoText()));
}

/// Makes the renames in `folder` durable; file systems that cannot flush a folder are fine.
void FlushFolder(const fs::path& folder) {
  FileDescriptor fd(::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.get() >= 0) ::fsync(fd.get());
}

void KeepBackup(const fs::path& file) {
  const fs::path backup = BackupPathOf(file);
  std::error_code error;
  fs::remove(backup, error);
  // A hard link keeps `file` in place until the rename replaces it; copy where links are missing.
  fs::create_hard_link(file, backup, error);
  if (!error) return;
  fs::copy_file(file, backup, fs::copy_options::overwrite_existing, error);
  if (error) Log::Error("[SaveGame] --> Cannot keep {} as backup {}: {}", file.string(), backup.string(), error.message());
}

/// The file `path` finally names once every symbolic link (also a dangling one) is followed.
fs::path FollowLinks(fs::path path) {
  for (int hops = 0; hops < 40; ++hops) {
    std::error_code error;
    if (!fs::is_symlink(fs::symlink_status(path, error)) || error) return path;
    const fs::path target = fs::read_symlink(path, error);
    if (error) return path;
    path = target.is_absolute() ? target : path.parent_path() / target;
  }
  throw SaveError(fmt::format("cannot write {}: too many levels of symbolic links", path.string()));
}

} // namespace

fs::path TemporaryPathOf(const fs::path& file) { return fs::path(file) += ".tmp"; }
fs::path BackupPathOf(const fs::path& file) { return fs::path(file) += ".bak"; }

std::vector<uint8_t> ReadFileBounded(const fs::path& file, size_t maxBytes) {
  constexpr auto kAccess = SaveError::Kind::Access;
  FileDescriptor fd(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  if (fd.get() < 0) throw SaveError(fmt::format("cannot open {}: {}", file.string(), ErrnoText()), kAccess);
  struct stat info {};
  if (::fstat(fd.get(), &info) != 0) throw SaveError(fmt::format("cannot read {}: {}", file.string(), ErrnoText()), kAccess);
  // A folder (or other non-file) in the save file's place is plainly not a save: Kind::Invalid.
  if (!S_ISREG(info.st_mode)) throw SaveError(fmt::format("{} is not a regular file", file.string()));
  const auto size = uintmax_t(info.st_size);
  if (size > maxBytes)
    throw SaveError(fmt::format("{} is {} bytes, more than a save file may hold ({} bytes)", file.string(), size, maxBytes));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  size_t got = 0;
  while (got < bytes.size()) {
    const ssize_t n = ::read(fd.get(), bytes.data() + got, bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) throw SaveError(fmt::format("cannot read {}: {}", file.string(), ErrnoText()), kAccess);
    if (n == 0) break;
    got += size_t(n);
  }
  // A file that shrank while it was read is a torn copy, not a damaged save.
  if (got != bytes.size())
    throw SaveError(fmt::format("cannot read {}: it ended after {} of {} bytes", file.string(), got, size), kAccess);
  return bytes;
}

void ReplaceFileAtomically(const fs::path& link, std::span<const uint8_t> bytes) {
  // A save file that is a symbolic link (the player keeps it elsewhere) is written through: the
  // replace happens beside the link's target, and the link stays.
  const fs::path file = FollowLinks(link);
  const fs::path temporary = TemporaryPathOf(file);
  try {
    WriteAndFlush(temporary, bytes);
  } catch (const SaveError&) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw;
  }
  std::error_code error;
  if (fs::exists(file, error)) KeepBackup(file);
  fs::rename(temporary, file, error);
  if (error) {
    std::error_code ignored;
    fs::remove(temporary, ignored);
    throw SaveError(fmt::format("cannot replace {}: {}", file.string(), error.message()));
  }
  FlushFolder(file.parent_path());
}

fs::path MoveAside(const fs::path& file) {
  for (int n = 1; n < 10000; ++n) {
    fs::path aside = fs::path(file) += (n == 1 ? std::string(".unreadable") : fmt::format(".unreadable-{}", n));
    std::error_code error;
    if (fs::exists(aside, error) || error) continue;
    fs::rename(file, aside, error);
    if (!error) return aside;
    fs::copy_file(file, aside, fs::copy_options::none, error);
    if (!error) return aside;
    throw SaveError(fmt::format("cannot move {} aside to {}: {}", file.string(), aside.string(), error.message()));
  }
  throw SaveError(fmt::format("cannot move {} aside: every name up to {}.unreadable-9999 is taken", file.string(),
                              file.string()));
}

} // namespace tf
