#include "runtime/core/regular_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

#include <fmt/format.h>

namespace tf {

RegularFileText ReadRegularFile(const std::filesystem::path& file, size_t maxBytes) {
  using Failure = RegularFileText::Failure;
  RegularFileText result;
  auto fail = [&](Failure failure, std::string error) {
    result.failure = failure;
    result.error = std::move(error);
    result.bytes.clear();
    return result;
  };
  // O_NONBLOCK: opening a FIFO for reading would otherwise wait for a writer, for good.
  const int fd = ::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) {
    const int code = errno;
    return fail(code == ENOENT ? Failure::Missing : Failure::Access,
                fmt::format("cannot open {}: {}", file.string(), std::strerror(code)));
  }
  struct Closer {
    int fd;
    ~Closer() { ::close(fd); }
  } closer{fd};
  struct stat info {};
  if (::fstat(fd, &info) != 0) return fail(Failure::Access, fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
  if (!S_ISREG(info.st_mode)) return fail(Failure::NotRegular, fmt::format("{} is not a regular file", file.string()));
  result.size = uintmax_t(info.st_size);
  if (result.size > maxBytes)
    return fail(Failure::TooLarge, fmt::format("{} is {} bytes, more than the {} bytes it may hold", file.string(), result.size, maxBytes));
  // A regular file never blocks; the flag is cleared all the same so a read waits as usual.
  ::fcntl(fd, F_SETFL, ::fcntl(fd, F_GETFL) & ~O_NONBLOCK);
  result.bytes.resize(static_cast<size_t>(result.size));
  size_t got = 0;
  while (got < result.bytes.size()) {
    const ssize_t n = ::read(fd, result.bytes.data() + got, result.bytes.size() - got);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) return fail(Failure::Access, fmt::format("cannot read {}: {}", file.string(), std::strerror(errno)));
    if (n == 0) break;
    got += size_t(n);
  }
  // A file that shrank while it was read is a torn copy, not a damaged one.
  if (got != result.bytes.size())
    return fail(Failure::Access, fmt::format("cannot read {}: it ended after {} of {} bytes", file.string(), got, result.size));
  return result;
}

} // namespace tf
