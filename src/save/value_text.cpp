/*
 * Turns ints and floats into text through fmt and back through std::from_chars. Both parsers trim
 * white space, drop a plus sign and then insist that the number uses up all the remaining text.
 * FloatsText and SplitParts are the joining and splitting ends of the "|" form.
 */
#include "save/value_text.h"

#include <charconv>
#include <system_error>

#include <fmt/format.h>

namespace tf::value_text {
namespace {

std::string_view Trim(std::string_view text) {
  constexpr std::string_view kSpace = " \t\n\v\f\r";
  const size_t first = text.find_first_not_of(kSpace);
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

/// Drops a leading "+" (from_chars accepts only "-"), unless another sign follows it.
std::string_view WithoutPlus(std::string_view text) {
  // "+-5" stays whole so that from_chars rejects it; stripping the plus would let it read as -5.
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

} // namespace

std::string IntText(int32_t value) { return fmt::format("{}", value); }

std::string FloatText(float value) { return fmt::format("{}", value); }

std::string FloatsText(std::initializer_list<float> values) {
  std::string out;
  for (float v : values) {
    if (!out.empty()) out += '|';
    out += FloatText(v);
  }
  return out;
}

std::optional<int32_t> TryParseInt(std::string_view text) {
  text = WithoutPlus(Trim(text));
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end check refuses trailing text such as "12abc", and the error check refuses 2147483648,
  // one above the int32 range.
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

int32_t ParseInt(std::string_view text) { return TryParseInt(text).value_or(0); }

float ParseFloat(std::string_view text) {
  text = WithoutPlus(Trim(text));
  std::string normalized;
  // Only a lone comma without a point is a decimal separator: "0,75" becomes "0.75", while
  // "1,234.5" and "1,2,3" keep their commas and give 0.
  if (text.find('.') == std::string_view::npos && text.find(',') != std::string_view::npos &&
      text.find(',') == text.rfind(',')) {
    normalized = std::string(text);
    normalized[normalized.find(',')] = '.';
    // `text` now views `normalized`, which therefore has to outlive the from_chars call below.
    text = normalized;
  }
  float value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t bar = text.find('|');
    // The parts are views into the caller's text, which must outlive them. "1||2" gives "1", ""
    // and "2".
    parts.push_back(text.substr(0, bar));
    if (bar == std::string_view::npos) return parts;
    text.remove_prefix(bar + 1);
  }
}

} // namespace tf::value_text
