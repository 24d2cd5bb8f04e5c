#pragma once
// Little-endian reads from a byte buffer that never go past its end: every read checks the bytes
// left first and throws FormatError (with the offset) when the stream is too short.
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

namespace tf::nrbf {

class ByteReader {
public:
  explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

  size_t offset() const { return offset_; }
  size_t remaining() const { return bytes_.size() - offset_; }
  bool AtEnd() const { return offset_ == bytes_.size(); }

  uint8_t ReadByte(std::string_view what);
  int16_t ReadInt16(std::string_view what) { return int16_t(ReadLittleEndian(2, what)); }
  int32_t ReadInt32(std::string_view what) { return int32_t(ReadLittleEndian(4, what)); }
  uint64_t ReadUInt64(std::string_view what) { return ReadLittleEndian(8, what); }
  /// Reads `size` (1 to 8) bytes as an unsigned little-endian number.
  uint64_t ReadLittleEndian(size_t size, std::string_view what);
  /// An Int32 that must be at least `minimum` (counts, lengths, ids).
  int32_t ReadCount(std::string_view what, int32_t minimum = 0);
  /// A LengthPrefixedString: a 7-bit encoded byte count (1 to 5 bytes), then that many bytes of
  /// UTF-8. Ill-formed UTF-8 is refused, as .NET's reader refuses it.
  std::string ReadString(std::string_view what);
  /// One UTF-8 encoded character (a .NET Char), returned as its code point.
  char32_t ReadUtf8Char(std::string_view what);
  void Skip(size_t count, std::string_view what);

  /// Throws FormatError at the current offset.
  [[noreturn]] void Fail(const std::string& message) const;

private:
  void Require(size_t count, std::string_view what) const;

  std::span<const uint8_t> bytes_;
  size_t offset_ = 0;
};

} // namespace tf::nrbf
