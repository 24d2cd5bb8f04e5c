#pragma once
// Reads an MS-NRBF stream (the .NET BinaryFormatter's format) into an object graph. Any byte
// sequence is safe input: a stream that is truncated, corrupt or not of this format throws
// FormatError naming the offset and what was expected; memory grows only with the bytes read,
// never with counts claimed in the stream; nesting is bounded.
#include <cstdint>
#include <span>

#include "save/nrbf/graph.h"

namespace tf::nrbf {

/// Inline objects nested deeper than this are refused (a guard for the reader's stack).
constexpr int kMaxNesting = 64;

/// Reads the header, every record up to MessageEnd, and checks that the root and every
/// referenced object are defined. Bytes after MessageEnd are ignored, as .NET does.
Graph ReadStream(std::span<const uint8_t> bytes);

} // namespace tf::nrbf
