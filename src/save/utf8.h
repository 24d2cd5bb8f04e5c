#pragma once
// UTF-8 helpers for the save store: its strings are UTF-8 in memory and in the file, while .NET
// (and so the scrambling of values) works on UTF-16 code units.
#include <cstddef>
#include <string>
#include <string_view>

namespace tf {

constexpr char32_t kReplacementCharacter = 0xFFFD;

/// Decodes the code point that starts at `pos` (pos < text.size()) and moves `pos` past it.
/// An ill-formed sequence gives U+FFFD and moves past its maximal valid prefix (at least one
/// byte), the way .NET's and the Unicode standard's replacement works.
char32_t DecodeUtf8At(std::string_view text, size_t& pos);

/// Appends the UTF-8 form of `codePoint`; surrogates and values above U+10FFFF become U+FFFD.
void AppendUtf8(std::string& out, char32_t codePoint);

/// `text` with every ill-formed sequence replaced by U+FFFD.
std::string SanitizeUtf8(std::string_view text);
bool IsWellFormedUtf8(std::string_view text);

} // namespace tf
