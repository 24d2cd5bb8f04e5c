#pragma once
// Reading a file from outside (the save, the settings) whole and without ever waiting on it: the
// file is opened non-blocking and checked to be a regular file before a byte is read, so a FIFO
// or a device put in its place is refused at once instead of hanging the start.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace tf {

struct RegularFileText {
  enum class Failure {
    None,
    Missing,     // no such file
    Access,      // cannot be opened or read
    NotRegular,  // a folder, FIFO, device or socket in the file's place
    TooLarge,    // more than the bytes allowed (`size` holds its size)
  };
  std::string bytes;
  Failure failure = Failure::None;
  std::string error;  // naming the file and the reason; empty when read
  uintmax_t size = 0;
  bool ok() const { return failure == Failure::None; }
};

/// The whole of `file`, at most `maxBytes` of it (a larger file is refused unread).
RegularFileText ReadRegularFile(const std::filesystem::path& file, size_t maxBytes);

} // namespace tf
