#pragma once
// The texts that typed values take in the save store, and their parsing. Independent of the
// process locale: floats are always written with "." and read with "." or "," (a store written
// by a build that used the device's comma format still reads back).
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf::value_text {

/// Decimal digits, with a leading "-" when negative.
std::string IntText(int32_t value);
/// The shortest text that reads back as the same float: "0.75", "1e-05", "-3".
std::string FloatText(float value);
/// Float texts joined by "|" (vectors and colours).
std::string FloatsText(std::initializer_list<float> values);

/// A decimal Int32 (surrounding white space and a leading sign allowed); none when the text is
/// anything else or out of range.
std::optional<int32_t> TryParseInt(std::string_view text);
/// TryParseInt, 0 when there is none.
int32_t ParseInt(std::string_view text);
/// A decimal float with "." or a single "," as the separator, optionally with an exponent,
/// "inf" or "nan"; 0 when the text is anything else or out of range.
float ParseFloat(std::string_view text);
/// The parts of `text` between "|" separators ("" gives one empty part).
std::vector<std::string_view> SplitParts(std::string_view text);

} // namespace tf::value_text
