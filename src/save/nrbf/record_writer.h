#pragma once
// Appends MS-NRBF records to a byte buffer, laid out as .NET's BinaryFormatter writes them.
// The caller decides the object graph and the ids; this only knows the record layouts.
#include <cstdint>
#include <initializer_list>
#include <string_view>
#include <vector>

#include "save/nrbf/record_types.h"

namespace tf::nrbf {

/// A member in a class record's member type information.
struct MemberLayout {
  std::string_view name;
  BinaryType type;
  PrimitiveType primitive = PrimitiveType::Int32;  // for BinaryType::Primitive
  std::string_view typeName = {};                  // for SystemClass and Class
  int32_t libraryId = 0;                           // for Class
};

class RecordWriter {
public:
  explicit RecordWriter(std::vector<uint8_t>& out) : out_(out) {}

  void Header(int32_t rootId);
  void Library(int32_t id, std::string_view name);
  /// ClassWithMembersAndTypes, or SystemClassWithMembersAndTypes when `libraryId` is 0.
  void ClassWithMembersAndTypes(int32_t id, std::string_view name, std::initializer_list<MemberLayout> members,
                                int32_t libraryId);
  void ClassWithId(int32_t id, int32_t metadataId);
  /// A single-dimension BinaryArray of `length` elements of class `elementClass`.
  void ClassArray(int32_t id, int32_t length, std::string_view elementClass, int32_t libraryId);
  void String(int32_t id, std::string_view utf8);
  void Reference(int32_t id);
  /// `count` nulls as .NET writes them: ObjectNull for one, ObjectNullMultiple256 below 256,
  /// ObjectNullMultiple from 256 on. Nothing for 0.
  void Nulls(int64_t count);
  void Int32(int32_t value);
  void MessageEnd();

private:
  void Byte(uint8_t b) { out_.push_back(b); }
  void Record(RecordType type) { Byte(uint8_t(type)); }
  /// LengthPrefixedString: the byte count 7 bits at a time, low groups first, then the bytes.
  void LengthPrefixed(std::string_view utf8);

  std::vector<uint8_t>& out_;
};

} // namespace tf::nrbf
