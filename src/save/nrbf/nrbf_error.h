#pragma once
// The error of reading a stream that is not valid MS-NRBF of the expected shape. The message says
// what was expected and at which byte offset of the stream.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace tf::nrbf {

class FormatError : public std::runtime_error {
public:
  FormatError(size_t offset, const std::string& what);
  /// Byte offset in the stream where the fault was found.
  size_t offset() const { return offset_; }

private:
  size_t offset_;
};

} // namespace tf::nrbf
