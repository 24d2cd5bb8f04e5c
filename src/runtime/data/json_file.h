#pragma once
// Reading data files: JSON in key order, with bad JSON and repeated keys reported at the JSON path
// where they were found (a repeated key would otherwise silently drop a value).
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include "runtime/core/field_reader.h"
#include "runtime/data/problem.h"

namespace tf {

/// Parses the text of data file `file` (the name used in messages). Returns nothing after bad JSON;
/// a repeated key is a problem but the value is still returned, so that later problems show too.
/// Arrays and objects nest at most this deep in a data file (the deepest shipped file is far
/// below); deeper files are refused while they are parsed.
constexpr size_t kMaxDataDepth = 64;
/// Object names and other names a file gives are at most this long (UTF-8 bytes).
constexpr size_t kMaxDataNameLength = 256;

std::optional<DataValue> ParseDataText(std::string_view text, const std::string& file, DataProblems& problems);

/// Reads and parses `path`; an unreadable file is a problem of `file`.
std::optional<DataValue> ReadDataFile(const std::filesystem::path& path, const std::string& file, DataProblems& problems);

/// One escaped JSON pointer segment: "~" -> "~0", "/" -> "~1".
std::string JsonPointerSegment(std::string_view key);

/// The JSON text of a value for messages, shortened to about 60 characters.
std::string ShortJson(const DataValue& value);

} // namespace tf
