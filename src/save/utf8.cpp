/*
 * Converts between UTF-8 bytes and code points, and checks or repairs whole strings. DecodeUtf8At
 * does all the validation; the check and the repair loop over it, relying on it to move forward by
 * at least one byte per call so that they end.
 */
#include "save/utf8.h"

#include <cstdint>

namespace tf {

char32_t DecodeUtf8At(std::string_view text, size_t& pos) {
  const auto byteAt = [&](size_t i) { return uint8_t(text[i]); };
  const uint8_t lead = byteAt(pos);
  if (lead < 0x80) {
    ++pos;
    return lead;
  }
  int continuationBytes = 0;
  char32_t codePoint = 0;
  // The allowed range of the first continuation byte excludes overlong forms, surrogates and
  // values above U+10FFFF (Unicode table 3-7).
  uint8_t low = 0x80, high = 0xBF;
  // The lead byte fixes the length and gives the top bits. For E2 82 AC the lead leaves 2, then 82
  // makes it 0x82 and AC makes it 0x20AC.
  if (lead >= 0xC2 && lead <= 0xDF) {
    continuationBytes = 1;
    codePoint = lead & 0x1F;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    continuationBytes = 2;
    codePoint = lead & 0x0F;
    if (lead == 0xE0) low = 0xA0;
    if (lead == 0xED) high = 0x9F;
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    continuationBytes = 3;
    codePoint = lead & 0x07;
    if (lead == 0xF0) low = 0x90;
    if (lead == 0xF4) high = 0x8F;
  } else {
    // Stray continuation bytes and the leads C0, C1 and F5 to FF land here and are skipped one at
    // a time.
    ++pos;
    return kReplacementCharacter;
  }
  size_t i = pos + 1;
  for (int k = 0; k < continuationBytes; ++k, ++i) {
    if (i >= text.size() || byteAt(i) < low || byteAt(i) > high) {
      // The offending byte is not consumed, because it may start a valid character: E2 41 gives
      // U+FFFD and then "A".
      pos = i;
      return kReplacementCharacter;
    }
    codePoint = (codePoint << 6) | (byteAt(i) & 0x3F);
    // Only the first continuation byte can have a narrowed range; later ones take the full 80 to
    // BF.
    low = 0x80;
    high = 0xBF;
  }
  pos = i;
  return codePoint;
}

void AppendUtf8(std::string& out, char32_t codePoint) {
  if ((codePoint >= 0xD800 && codePoint <= 0xDFFF) || codePoint > 0x10FFFF) codePoint = kReplacementCharacter;
  if (codePoint < 0x80) {
    out += char(codePoint);
  } else if (codePoint < 0x800) {
    out += char(0xC0 | (codePoint >> 6));
    out += char(0x80 | (codePoint & 0x3F));
  } else if (codePoint < 0x10000) {
    out += char(0xE0 | (codePoint >> 12));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  } else {
    out += char(0xF0 | (codePoint >> 18));
    out += char(0x80 | ((codePoint >> 12) & 0x3F));
    out += char(0x80 | ((codePoint >> 6) & 0x3F));
    out += char(0x80 | (codePoint & 0x3F));
  }
}

bool IsWellFormedUtf8(std::string_view text) {
  for (size_t pos = 0; pos < text.size();) {
    const size_t start = pos;
    if (DecodeUtf8At(text, pos) == kReplacementCharacter) {
      // A real U+FFFD in the text is well-formed: it is exactly EF BF BD.
      if (text.substr(start, pos - start) != "\xEF\xBF\xBD") return false;
    }
  }
  return true;
}

std::string SanitizeUtf8(std::string_view text) {
  if (IsWellFormedUtf8(text)) return std::string(text);
  std::string out;
  // The result can outgrow the input, since one bad byte becomes the three bytes of U+FFFD; the
  // reserve is a starting size, not a limit.
  out.reserve(text.size() + 8);
  for (size_t pos = 0; pos < text.size();) AppendUtf8(out, DecodeUtf8At(text, pos));
  return out;
}

} // namespace tf
