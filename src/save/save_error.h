#pragma once
// The error of the save store: a file that cannot be read or written, or a store used before it
// was opened. The message names the file and the reason.
#include <stdexcept>
#include <string>

namespace tf {

class SaveError : public std::runtime_error {
public:
  /// What went wrong, which decides what recovery may do with the file.
  enum class Kind {
    Invalid,  // the bytes were read and are not a valid save (the file may be moved aside)
    Access,   // the file could not be opened or read (permissions, I/O): it must be left alone
  };
  explicit SaveError(const std::string& what, Kind kind = Kind::Invalid) : std::runtime_error(what), kind_(kind) {}
  Kind kind() const { return kind_; }

private:
  Kind kind_;
};

} // namespace tf
