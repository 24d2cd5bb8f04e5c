#pragma once
// The error of the save store: a file that cannot be read or written, or a store used before it
// was opened. The message names the file and the reason.
#include <stdexcept>
#include <string>

namespace tf {

class SaveError : public std::runtime_error {
public:
  explicit SaveError(const std::string& what) : std::runtime_error(what) {}
};

} // namespace tf
