/*
 * Each call appends its bytes to the caller's vector at once, so the order of calls is the order
 * of the stream. Class and array calls write only the head of their record: the caller must follow
 * with the member values or elements, in the declared order, through Reference, String, Nulls or
 * Int32. Nothing checks that the right number of them arrives.
 */
#include "save/nrbf/record_writer.h"

#include <algorithm>

namespace tf::nrbf {

// Low byte first: 258 becomes 02 01 00 00, and -1 becomes four FF bytes.
void RecordWriter::Int32(int32_t value) {
  const auto u = uint32_t(value);
  for (int i = 0; i < 4; ++i) Byte(uint8_t(u >> (8 * i)));
}

// The top bit of a length byte says that another follows: a text of 300 bytes starts with AC 02,
// an empty one is the single byte 00.
void RecordWriter::LengthPrefixed(std::string_view utf8) {
  auto length = uint32_t(utf8.size());
  while (length >= 0x80) {
    Byte(uint8_t(length | 0x80));
    length >>= 7;
  }
  Byte(uint8_t(length));
  out_.insert(out_.end(), utf8.begin(), utf8.end());
}

void RecordWriter::Header(int32_t rootId) {
  Record(RecordType::SerializedStreamHeader);
  Int32(rootId);
  Int32(-1);  // header id: no header object
  Int32(1);   // major version
  Int32(0);   // minor version
}

void RecordWriter::Library(int32_t id, std::string_view name) {
  Record(RecordType::BinaryLibrary);
  Int32(id);
  LengthPrefixed(name);
}

void RecordWriter::ClassWithMembersAndTypes(int32_t id, std::string_view name,
                                            std::initializer_list<MemberLayout> members, int32_t libraryId) {
  Record(libraryId ? RecordType::ClassWithMembersAndTypes : RecordType::SystemClassWithMembersAndTypes);
  Int32(id);
  LengthPrefixed(name);
  Int32(int32_t(members.size()));
  // Three passes, because all names come first, then all type bytes, then the extra type details,
  // each in member order. A String member has no details.
  for (const MemberLayout& m : members) LengthPrefixed(m.name);
  for (const MemberLayout& m : members) Byte(uint8_t(m.type));
  for (const MemberLayout& m : members) {
    switch (m.type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: Byte(uint8_t(m.primitive)); break;
      case BinaryType::SystemClass: LengthPrefixed(m.typeName); break;
      case BinaryType::Class:
        LengthPrefixed(m.typeName);
        Int32(m.libraryId);
        break;
      default: break;
    }
  }
  if (libraryId) Int32(libraryId);
}

void RecordWriter::ClassWithId(int32_t id, int32_t metadataId) {
  Record(RecordType::ClassWithId);
  Int32(id);
  Int32(metadataId);
}

void RecordWriter::ClassArray(int32_t id, int32_t length, std::string_view elementClass, int32_t libraryId) {
  Record(RecordType::BinaryArray);
  Int32(id);
  Byte(uint8_t(BinaryArrayType::Single));
  Int32(1);  // rank
  Int32(length);
  Byte(uint8_t(BinaryType::Class));
  LengthPrefixed(elementClass);
  Int32(libraryId);
}

void RecordWriter::String(int32_t id, std::string_view utf8) {
  Record(RecordType::BinaryObjectString);
  Int32(id);
  LengthPrefixed(utf8);
}

void RecordWriter::Reference(int32_t id) {
  Record(RecordType::MemberReference);
  Int32(id);
}

void RecordWriter::Nulls(int64_t count) {
  while (count > 0) {
    // The run field is an Int32, so 0x80000000 nulls become a run of 0x7FFFFFFF and one
    // ObjectNull. A negative count writes nothing.
    const int32_t run = int32_t(std::min<int64_t>(count, 0x7FFFFFFF));
    if (run == 1) {
      Record(RecordType::ObjectNull);
    } else if (run < 256) {
      Record(RecordType::ObjectNullMultiple256);
      Byte(uint8_t(run));
    } else {
      Record(RecordType::ObjectNullMultiple);
      Int32(run);
    }
    count -= run;
  }
}

void RecordWriter::MessageEnd() { Record(RecordType::MessageEnd); }

} // namespace tf::nrbf
