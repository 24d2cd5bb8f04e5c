/*
 * Puts the byte offset in front of the message and also stores it.
 */
#include "save/nrbf/nrbf_error.h"

#include <fmt/format.h>

namespace tf::nrbf {

FormatError::FormatError(size_t offset, const std::string& what)
    : std::runtime_error(fmt::format("at byte {}: {}", offset, what)), offset_(offset) {}

} // namespace tf::nrbf
