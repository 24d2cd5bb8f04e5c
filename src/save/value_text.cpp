#include "save/value_text.h"

#include <cerrno>
#include <charconv>
#include <cstdlib>
#include <string>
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
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') return text.substr(1);
  return text;
}

#ifdef __EMSCRIPTEN__
// The browser build's C++ library has no floating-point from_chars. strtof matches it here: the C
// locale is the only one there, and the differences (hexadecimal floats, out-of-range values) are
// refused the way from_chars refuses them.
bool ReadFloat(std::string_view text, float& value) {
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtof(copy.c_str(), &end);
  return errno != ERANGE && end == copy.c_str() + copy.size();
}
#else
bool ReadFloat(std::string_view text, float& value) {
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc() && end == text.data() + text.size();
}
#endif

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

int32_t ParseInt(std::string_view text) {
  text = WithoutPlus(Trim(text));
  int32_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return 0;
  return value;
}

float ParseFloat(std::string_view text) {
  text = WithoutPlus(Trim(text));
  std::string normalized;
  if (text.find('.') == std::string_view::npos && text.find(',') != std::string_view::npos &&
      text.find(',') == text.rfind(',')) {
    normalized = std::string(text);
    normalized[normalized.find(',')] = '.';
    text = normalized;
  }
  float value = 0;
  if (text.empty() || !ReadFloat(text, value)) return 0;
  return value;
}

std::vector<std::string_view> SplitParts(std::string_view text) {
  std::vector<std::string_view> parts;
  for (;;) {
    const size_t bar = text.find('|');
    parts.push_back(text.substr(0, bar));
    if (bar == std::string_view::npos) return parts;
    text.remove_prefix(bar + 1);
  }
}

} // namespace tf::value_text
