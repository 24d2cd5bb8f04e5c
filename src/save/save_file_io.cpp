#include "save/save_file_io.h"

#include <fcntl.h>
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

} // namespace

fs::path TemporaryPathOf(const fs::path& file) { return fs::path(file) += ".tmp"; }
fs::path BackupPathOf(const fs::path& file) { return fs::path(file) += ".bak"; }

std::vector<uint8_t> ReadFileBounded(const fs::path& file, size_t maxBytes) {
  std::error_code error;
  const uintmax_t size = fs::file_size(file, error);
  if (error) throw SaveError(fmt::format("cannot read {}: {}", file.string(), error.message()));
  if (size > maxBytes)
    throw SaveError(fmt::format("{} is {} bytes, more than a save file may hold ({} bytes)", file.string(), size, maxBytes));
  std::ifstream in(file, std::ios::binary);
  if (!in) throw SaveError(fmt::format("cannot open {}: {}", file.string(), ErrnoText()));
  std::vector<uint8_t> bytes(static_cast<size_t>(size));
  in.read(reinterpret_cast<char*>(bytes.data()), std::streamsize(bytes.size()));
  if (size_t(in.gcount()) != bytes.size())
    throw SaveError(fmt::format("cannot read {}: it ended after {} of {} bytes", file.string(), in.gcount(), size));
  return bytes;
}

void ReplaceFileAtomically(const fs::path& file, std::span<const uint8_t> bytes) {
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
