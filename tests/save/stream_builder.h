/*
 * Collects the bytes of a serialized stream in one growing buffer. The primitive calls append
 * numbers and strings in wire form, and the record calls are built from them, starting with the
 * record type byte. Appending calls return the builder, so a stream is written as a chain in wire
 * order. Order, ids and counts across records are not checked, which lets a test also produce
 * malformed input.
 */
#pragma once
// Builds MS-NRBF byte streams by hand for the reader's tests: each call appends the bytes of one
// field, so a test spells out the record layout it feeds the reader.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string_view>
#include <vector>

#include "save/nrbf/record_types.h"

namespace tf::test {

class StreamBuilder {
public:
  StreamBuilder& Byte(uint8_t b) {
    bytes_.push_back(b);
    return *this;
  }
  StreamBuilder& Record(nrbf::RecordType t) { return Byte(uint8_t(t)); }
  StreamBuilder& Int32(int32_t v) {
    // Lowest byte first, whatever the host's byte order; the unsigned cast makes -1 come out as FF
    // FF FF FF.
    for (int i = 0; i < 4; ++i) Byte(uint8_t(uint32_t(v) >> (8 * i)));
    return *this;
  }
  StreamBuilder& Int64(int64_t v) {
    for (int i = 0; i < 8; ++i) Byte(uint8_t(uint64_t(v) >> (8 * i)));
    return *this;
  }
  /// A LengthPrefixedString with the 7-bit encoded length.
  StreamBuilder& String(std::string_view utf8) {
    auto n = uint32_t(utf8.size());
    // Seven bits per byte, lowest first, with the high bit set while more follow: 300 becomes AC
    // 02. The length counts bytes, not characters.
    while (n >= 0x80) {
      Byte(uint8_t(n | 0x80));
      n >>= 7;
    }
    Byte(uint8_t(n));
    bytes_.insert(bytes_.end(), utf8.begin(), utf8.end());
    return *this;
  }
  StreamBuilder& Raw(std::initializer_list<uint8_t> bytes) {
    bytes_.insert(bytes_.end(), bytes);
    return *this;
  }
  StreamBuilder& Header(int32_t rootId = 1) {
    // After the root id come the header id -1 and format version 1.0.
    return Record(nrbf::RecordType::SerializedStreamHeader).Int32(rootId).Int32(-1).Int32(1).Int32(0);
  }
  StreamBuilder& Library(int32_t id, std::string_view name) {
    return Record(nrbf::RecordType::BinaryLibrary).Int32(id).String(name);
  }
  StreamBuilder& Text(int32_t id, std::string_view utf8) {
    return Record(nrbf::RecordType::BinaryObjectString).Int32(id).String(utf8);
  }
  StreamBuilder& Ref(int32_t id) { return Record(nrbf::RecordType::MemberReference).Int32(id); }
  StreamBuilder& Null() { return Record(nrbf::RecordType::ObjectNull); }
  StreamBuilder& Int32Member(int32_t v) {
    return Record(nrbf::RecordType::MemberPrimitiveTyped).Byte(uint8_t(nrbf::PrimitiveType::Int32)).Int32(v);
  }
  /// ClassWithMembers (no member types): members follow as records.
  StreamBuilder& UntypedClass(int32_t id, std::string_view name, std::initializer_list<std::string_view> members,
                              int32_t libraryId) {
    Record(nrbf::RecordType::ClassWithMembers).Int32(id).String(name).Int32(int32_t(members.size()));
    for (auto m : members) String(m);
    // The library id comes after the member names; the system class below has none.
    return Int32(libraryId);
  }
  StreamBuilder& SystemUntypedClass(int32_t id, std::string_view name, std::initializer_list<std::string_view> members) {
    Record(nrbf::RecordType::SystemClassWithMembers).Int32(id).String(name).Int32(int32_t(members.size()));
    for (auto m : members) String(m);
    return *this;
  }
  StreamBuilder& End() { return Record(nrbf::RecordType::MessageEnd); }

  const std::vector<uint8_t>& bytes() const { return bytes_; }
  // The span views the builder's own buffer, so appending more or destroying the builder can
  // invalidate it.
  operator std::span<const uint8_t>() const { return bytes_; }

private:
  std::vector<uint8_t> bytes_;
};

} // namespace tf::test
