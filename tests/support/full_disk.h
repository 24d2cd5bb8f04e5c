#pragma once
// Two ways of making a disk full under a test, for the files the game replaces:
//  - `SmallTmpfs`: a 64 KiB tmpfs mounted on a folder (root only: `mounted()` is false elsewhere,
//    and the test skips), filled to the last byte by `Fill()` and emptied again by `Unfill()`.
//  - `FileSizeLimit`: RLIMIT_FSIZE for a scope, so every write into a regular file past `bytes`
//    fails (EFBIG, SIGXFSZ ignored) as it would on a full disk; needs no privilege.
#include <signal.h>
#include <sys/mount.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace tf::test {

class SmallTmpfs {
public:
  explicit SmallTmpfs(std::filesystem::path folder, const char* size = "size=64k") : folder_(std::move(folder)) {
    mounted_ = ::mount("none", folder_.c_str(), "tmpfs", 0, size) == 0;
  }
  ~SmallTmpfs() {
    if (mounted_) ::umount2(folder_.c_str(), MNT_DETACH);
  }
  SmallTmpfs(const SmallTmpfs&) = delete;
  SmallTmpfs& operator=(const SmallTmpfs&) = delete;
  bool mounted() const { return mounted_; }

  /// Writes a filler file until the file system refuses another byte.
  void Fill() const {
    std::ofstream out(folder_ / kFiller, std::ios::binary | std::ios::app);
    const std::string block(512, 'f');
    while (out.write(block.data(), std::streamsize(block.size())) && out.flush()) {
    }
    std::ofstream byte(folder_ / kFiller, std::ios::binary | std::ios::app);
    while (byte.put('f') && byte.flush()) {
    }
  }
  void Unfill() const {
    std::error_code ignored;
    std::filesystem::remove(folder_ / kFiller, ignored);
  }

private:
  static constexpr const char* kFiller = "filler";
  std::filesystem::path folder_;
  bool mounted_ = false;
};

class FileSizeLimit {
public:
  explicit FileSizeLimit(rlim_t bytes) {
    ::getrlimit(RLIMIT_FSIZE, &old_);
    oldHandler_ = ::signal(SIGXFSZ, SIG_IGN);
    rlimit limit = old_;
    limit.rlim_cur = bytes;
    ::setrlimit(RLIMIT_FSIZE, &limit);
  }
  ~FileSizeLimit() {
    ::setrlimit(RLIMIT_FSIZE, &old_);
    ::signal(SIGXFSZ, oldHandler_);
  }
  FileSizeLimit(const FileSizeLimit&) = delete;
  FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
  rlimit old_{};
  sighandler_t oldHandler_ = SIG_DFL;
};

} // namespace tf::test
