/*
 * Each read checks the bytes left through Require before it touches the buffer, then moves offset_
 * past what it used. The `what` argument only names the field in error messages.
 */
#include "save/nrbf/byte_reader.h"

#include <fmt/format.h>

#include "save/nrbf/nrbf_error.h"
#include "save/utf8.h"

namespace tf::nrbf {

void ByteReader::Fail(const std::string& message) const { throw FormatError(offset_, message); }

void ByteReader::Require(size_t count, std::string_view what) const {
  // Comparing with the bytes left, rather than adding count to offset_, cannot wrap for a huge
  // count.
  if (count > remaining())
    Fail(fmt::format("the stream ends inside {} (needs {} more bytes, {} left)", what, count, remaining()));
}

uint8_t ByteReader::ReadByte(std::string_view what) {
  Require(1, what);
  return bytes_[offset_++];
}

uint64_t ByteReader::ReadLittleEndian(size_t size, std::string_view what) {
  Require(size, what);
  uint64_t value = 0;
  // Bytes 0x34 0x12 give 0x1234, whatever the byte order of the machine.
  for (size_t i = 0; i < size; ++i) value |= uint64_t(bytes_[offset_ + i]) << (8 * i);
  offset_ += size;
  return value;
}

int32_t ByteReader::ReadCount(std::string_view what, int32_t minimum) {
  // Kept because the read moves offset_, and the error should point at the number itself.
  const size_t at = offset_;
  const int32_t value = ReadInt32(what);
  if (value < minimum) throw FormatError(at, fmt::format("{} is {}; expected at least {}", what, value, minimum));
  return value;
}

void ByteReader::Skip(size_t count, std::string_view what) {
  Require(count, what);
  offset_ += count;
}

std::string ByteReader::ReadString(std::string_view what) {
  const size_t at = offset_;
  // 7 bits per byte, low groups first; the fifth byte may only carry the top bits of an Int32.
  uint32_t length = 0;
  // Bytes 0xAC 0x02 give 0x2C + (2 << 7) = 300. The limit on the fifth byte also rules out its
  // continuation bit, so the loop ends there at the latest.
  for (int i = 0;; ++i) {
    const uint8_t b = ReadByte(what);
    if (i == 4 && b > 0x07)
      throw FormatError(at, fmt::format("the length of {} does not fit a 31-bit count", what));
    length |= uint32_t(b & 0x7F) << (7 * i);
    if (!(b & 0x80)) break;
  }
  // Checked before the string is built, so a false length allocates nothing.
  Require(length, what);
  std::string_view raw(reinterpret_cast<const char*>(bytes_.data() + offset_), length);
  if (!IsWellFormedUtf8(raw)) Fail(fmt::format("{} is not valid UTF-8", what));
  offset_ += length;
  return std::string(raw);
}

char32_t ByteReader::ReadUtf8Char(std::string_view what) {
  Require(1, what);
  const std::string_view rest(reinterpret_cast<const char*>(bytes_.data() + offset_), remaining());
  size_t pos = 0;
  const char32_t c = DecodeUtf8At(rest, pos);
  // A replacement character may be the decoder's answer to bad bytes or really be in the text; the
  // bytes consumed tell which.
  if (c == kReplacementCharacter && rest.substr(0, pos) != "\xEF\xBF\xBD") Fail(fmt::format("{} is not valid UTF-8", what));
  offset_ += pos;
  return c;
}

} // namespace tf::nrbf
