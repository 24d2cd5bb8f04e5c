// The MS-NRBF reader on streams laid out by hand: the record kinds .NET may use for the save
// graph, every primitive kind, and streams that must be refused without crashing or allocating
// what they merely claim.
#include "save/nrbf/reader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "save/nrbf/nrbf_error.h"
#include "save/save_error.h"
#include "save/save_file_format.h"
#include "save/save_test_support.h"
#include "save/stream_builder.h"

namespace tf::test {
namespace {

using nrbf::RecordType;
using ::testing::HasSubstr;

// The root, object 1, refers forward to list 3, which refers forward to array 4, so a reader
// cannot expect an object to be known when a reference to it is met.
TEST(NrbfReader, ReadsTheSaveGraphInAnyValidLayout) {
  // Untyped class records, members as MemberPrimitiveTyped, an object array, an inline object,
  // a library record in the middle of the elements, ClassWithId, a forward reference to a
  // string shared by two members, and every kind of null record.
  StreamBuilder s;
  s.Header(1).Library(2, "Some.Game, Version=1.2.3.4, Culture=neutral, PublicKeyToken=null");
  s.UntypedClass(1, "Game.DataState", {"items"}, 2).Ref(3);
  s.SystemUntypedClass(3, "System.Collections.Generic.List`1[[Game.SaveData, Some.Game]]", {"_items", "_size", "_version"})
      .Ref(4)
      .Int32Member(2)
      .Int32Member(7);
  // The 303 elements are spread over records of different kinds: the reference to 5, the inline
  // object 6, a run of 300 nulls and one single null. The library record between them fills no
  // element.
  s.Record(RecordType::ArraySingleObject).Int32(4).Int32(303);
  s.Ref(5);
  s.Library(9, "Late.Library");
  // Object 6 is written inline, and its class record carries the member names that object 5
  // borrows further down.
  s.UntypedClass(6, "Game.SaveData", {"Key", "Value"}, 9).Text(20, "inline key").Ref(21);
  s.Record(RecordType::ObjectNullMultiple).Int32(300);
  s.Null();
  // The first number is the new object's own id, 5, and the second names object 6 as the source of
  // its class and member names. Its members follow in that same order, so Key is the shared string
  // and Value is null.
  s.Record(RecordType::ClassWithId).Int32(5).Int32(6).Ref(21).Null();
  s.Text(21, "shared");
  s.End();

  const DataState state = DecodeSaveFile(s);
  // _size is 2, so just the first two elements become pairs, in array order: element 0 is object 5
  // although it comes later in the stream than object 6. The 301 nulls behind them count towards
  // the capacity only.
  EXPECT_EQ(PairsOf(state), (Pairs{{"shared", std::nullopt}, {"inline key", "shared"}}));
  EXPECT_EQ(state.listCapacity(), 303);
  EXPECT_EQ(state.listVersion(), 7);
}

TEST(NrbfReader, ReadsEveryPrimitiveKind) {
  StreamBuilder s;
  s.Header(1).Library(2, "L");
  // The class record is laid out in columns: 16 member names, then 16 type codes, then the extra
  // type information, then the library id, and only then the values.
  s.Record(RecordType::ClassWithMembersAndTypes).Int32(1).String("Probe").Int32(16);
  for (const char* name : {"bool", "byte", "char", "decimal", "double", "int16", "int32", "int64", "sbyte", "single",
                           "timespan", "datetime", "uint16", "uint32", "uint64", "text"})
    s.String(name);
  for (int i = 0; i < 15; ++i) s.Byte(uint8_t(nrbf::BinaryType::Primitive));
  s.Byte(uint8_t(nrbf::BinaryType::String));
  // One primitive code for each of the 15 primitive members, in the order of the names. The String
  // member has no entry here, and code 4 is skipped because the format assigns it no type.
  for (int code : {1, 2, 3, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16}) s.Byte(uint8_t(code));
  s.Int32(2);
  // Values of typed members follow each other without record headers, so a wrong width for one
  // kind shifts all that come after it. The char is stored as UTF-8: E5 9D A6 gives 0x5766. The
  // decimal is stored as text.
  s.Byte(1).Byte(200).Raw({0xE5, 0x9D, 0xA6}).String("12.5").Int64(0x400921FB54442D18);  // pi
  s.Raw({0xFE, 0xFF}).Int32(-7).Int64(-8).Byte(0x80).Raw({0x00, 0x00, 0x40, 0x3F});       // 0.75f
  s.Int64(10).Int64(20).Raw({0x01, 0x02}).Int32(3).Int64(4);
  s.Text(3, "after the primitives").End();

  const nrbf::Graph graph = nrbf::ReadStream(s);
  const auto& probe = std::get<nrbf::ClassObject>(*graph.Find(1));
  // std::get throws if a member was read as anything but a primitive, so a wrong kind fails the
  // test too.
  auto bits = [&](std::string_view member) { return std::get<nrbf::Primitive>(*probe.Member(member)).bits; };
  EXPECT_EQ(bits("bool"), 1u);
  EXPECT_EQ(bits("char"), 0x5766u);
  EXPECT_EQ(bits("double"), 0x400921FB54442D18u);
  // Narrowing to 32 bits first makes the check independent of how the upper half of the stored
  // bits is filled for a negative number.
  EXPECT_EQ(int32_t(uint32_t(bits("int32"))), -7);
  EXPECT_EQ(bits("single"), 0x3F400000u);
  EXPECT_EQ(bits("uint64"), 4u);
  EXPECT_EQ(std::get<nrbf::StringObject>(*graph.Deref(*probe.Member("text"))).text, "after the primitives");
}

TEST(NrbfReader, TextsAreUtf8AndIllFormedUtf8IsRefusedAsDotNetRefusesIt) {
  StreamBuilder good;
  // The text ends with a genuine U+FFFD. It must be accepted, so a reader cannot detect bad input
  // by looking for replacement characters after decoding.
  good.Header(1).Text(1, "go \xF0\x9F\x9A\x80 \xEF\xBF\xBD").End();
  EXPECT_EQ(std::get<nrbf::StringObject>(*nrbf::ReadStream(good).Find(1)).text, "go \xF0\x9F\x9A\x80 \xEF\xBF\xBD");
  // In order: a sequence cut off at the end, an overlong form, an encoded surrogate, a byte that
  // never occurs in UTF-8, and a code point just above U+10FFFF.
  for (const char* bad : {"a\xE2\x9C", "\xC0\xAF", "\xED\xA0\x80", "x\xFFy", "\xF4\x90\x80\x80"}) {
    StreamBuilder s;
    s.Header(1).Text(1, bad).End();
    try {
      nrbf::ReadStream(s);
      ADD_FAILURE() << "ill-formed UTF-8 was read";
    } catch (const nrbf::FormatError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr("a string is not valid UTF-8"));
    }
  }
}

TEST(NrbfReader, RefusesMalformedStreamsWithTheReason) {
  struct Case {
    const char* what;
    StreamBuilder stream;
    const char* reason;
  };
  std::vector<Case> cases;
  // The returned reference points into the vector and is valid only until the next call adds a
  // case, so each stream is completed in the same statement or before another case is added.
  auto add = [&](const char* what, const char* reason) -> StreamBuilder& {
    cases.push_back({what, StreamBuilder(), reason});
    return cases.back().stream;
  };
  add("an object id twice", "object id 1 is defined twice").Header(1).Text(1, "a").Text(1, "b").End();
  add("a dangling reference", "object 9, which the stream never defines")
      .Header(1).Library(2, "L").UntypedClass(1, "X", {"a"}, 2).Ref(9).End();
  add("ClassWithId before its metadata", "metadata of object 7")
      .Header(1).Record(RecordType::ClassWithId).Int32(1).Int32(7).End();
  add("a class of an undefined library", "names library 5").Header(1).UntypedClass(1, "X", {}, 5).End();
  add("a null run past the array's end", "overruns the array of 3 elements")
      .Header(1).Record(RecordType::ArraySingleObject).Int32(1).Int32(3)
      .Record(RecordType::ObjectNullMultiple256).Byte(5).End();
  // This stream, like some below, has no end record: the reader must refuse it at the faulty
  // record, before it would notice that the rest is absent.
  add("a null run as a member", "runs belong in arrays")
      .Header(1).Library(2, "L").UntypedClass(1, "X", {"a"}, 2).Record(RecordType::ObjectNullMultiple256).Byte(2);
  add("a run of no nulls", "a run of 0 nulls")
      .Header(1).Record(RecordType::ArraySingleObject).Int32(1).Int32(3).Record(RecordType::ObjectNullMultiple).Int32(0);
  // Each byte of the length prefix carries 7 bits, so four full bytes give 28 and the last adds 7
  // more, 35 in all.
  add("a string length beyond 31 bits", "does not fit a 31-bit count")
      .Header(1).Record(RecordType::BinaryObjectString).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x7F});
  // Here the last byte adds only 3 bits, giving 2^31 - 1. That is a valid count, so the refusal
  // has to come from comparing it with the bytes that are left.
  add("a string longer than the stream", "the stream ends inside a string")
      .Header(1).Record(RecordType::BinaryObjectString).Int32(1).Raw({0xFF, 0xFF, 0xFF, 0xFF, 0x07});
  // Code 9 is Int64, so the claim is 8 bytes for each of 2^31 - 1 elements, with only the end
  // record behind it.
  add("a primitive array longer than the stream", "longer than the")
      .Header(1).Record(RecordType::ArraySinglePrimitive).Int32(1).Int32(0x7FFFFFFF).Byte(9).End();
  // Two dimensions of 0x10000 each make 2^32 elements. That product is 0 in 32-bit arithmetic, so
  // the check must multiply in a wider type.
  add("an array of more elements than .NET allows", "array of more than")
      .Header(1).Record(RecordType::BinaryArray).Int32(1).Byte(2).Int32(2).Int32(0x10000).Int32(0x10000).Byte(2).End();
  add("a negative array length", "expected at least 0")
      .Header(1).Record(RecordType::ArraySingleObject).Int32(1).Int32(-1).End();
  add("a member count the stream cannot hold", "the stream ends inside a member name")
      .Header(1).Library(2, "L").Record(RecordType::ClassWithMembers).Int32(1).String("X").Int32(0x7FFFFFFF).End();
  add("a Null primitive", "expected a primitive type code")
      .Header(1).Library(2, "L").UntypedClass(1, "X", {"a"}, 2).Record(RecordType::MemberPrimitiveTyped).Byte(17);
  add("a remoting method call", "MethodCall").Header(1).Byte(21);
  add("an unknown record", "an unknown record").Header(1).Byte(0x42);
  add("a null at the top level", "where an object record was expected").Header(1).Null().End();
  add("object id 0", "which no object may have").Header(0).Text(0, "a").End();
  add("a bad member type code", "expected a member type code")
      .Header(1).Library(2, "L").Record(RecordType::ClassWithMembersAndTypes).Int32(1).String("X").Int32(1)
      .String("a").Byte(9);
  // After the string the reader looks for another record, since only an end record may finish the
  // stream.
  add("no message end", "the stream ends inside a record type").Header(1).Text(1, "a");

  StreamBuilder& deep = add("objects nested too deep", "nested more than 64 deep");
  deep.Header(1).Library(2, "L");
  // Each node is written inline as the member of the one before it, so 100 nodes go past the limit
  // of 64 long before the closing null.
  for (int i = 1; i <= 100; ++i) deep.UntypedClass(i, "Node", {"next"}, 2);
  deep.Null().End();

  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      nrbf::ReadStream(c.stream);
      ADD_FAILURE() << "was read";
    } catch (const nrbf::FormatError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.reason));
      // Besides the reason, every message must give the position in the stream.
      EXPECT_THAT(std::string(e.what()), HasSubstr("at byte"));
    }
  }
}

/// A DataState whose list claims `size` pairs in an array of 2^31 - 1 nulls (one 5-byte record).
StreamBuilder ListOfNulls(int32_t size) {
  StreamBuilder s;
  s.Header(1).Library(2, "L").UntypedClass(1, "DataState", {"items"}, 2).Ref(3);
  s.SystemUntypedClass(3, "List", {"_items", "_size", "_version"}).Ref(4).Int32Member(size).Int32Member(0);
  s.Record(RecordType::ArraySingleObject).Int32(4).Int32(0x7FFFFFFF);
  // The run covers the array exactly, so the stream is well formed whatever _size claims.
  s.Record(RecordType::ObjectNullMultiple).Int32(0x7FFFFFFF).End();
  return s;
}

TEST(NrbfReader, ClaimedLengthsCostNoMemory) {
  // Nulls are not stored: the whole array is a few bytes of memory, like its few bytes of file.
  const DataState empty = DecodeSaveFile(ListOfNulls(0));
  EXPECT_TRUE(empty.items().empty());
  EXPECT_EQ(empty.listCapacity(), 0x7FFFFFFF);

  try {
    // _size equals the array length and passes that check, so the error comes from the first
    // entry. Reserving room for _size pairs beforehand would defeat the purpose of the test.
    DecodeSaveFile(ListOfNulls(0x7FFFFFFF));
    FAIL() << "a list of null pairs was read";
  } catch (const SaveError& e) {
    EXPECT_THAT(std::string(e.what()), HasSubstr("list entry 0 is null"));
  }
}

// These streams are valid as streams; it is the decoding into a DataState that must refuse them,
// with SaveError.
TEST(NrbfReader, RefusesGraphsOfAnotherShape) {
  struct Case {
    const char* what;
    StreamBuilder stream;
    const char* reason;
  };
  std::vector<Case> cases;
  auto add = [&](const char* what, const char* reason) -> StreamBuilder& {
    cases.push_back({what, StreamBuilder(), reason});
    cases.back().stream.Header(1).Library(2, "L");
    return cases.back().stream;
  };
  // The member name fits, so the class name alone decides. The namespace does not matter: the
  // first test reads "Game.DataState", the cases here use the bare name.
  add("a root of another class", "the root object is an object of class 'Settings'; expected a DataState object")
      .UntypedClass(1, "Settings", {"items"}, 2).Null().End();
  add("a root that is a string", "the root object is a string").Text(1, "DataState").End();
  add("no items member", "has no member 'items'").UntypedClass(1, "DataState", {"pairs"}, 2).Null().End();
  add("null items", "member 'items' is null").UntypedClass(1, "DataState", {"items"}, 2).Null().End();
  // The array is null as well, yet the message expected is the one about _size.
  add("a size that is text", "_size is a string")
      .UntypedClass(1, "DataState", {"items"}, 2).Ref(3)
      .SystemUntypedClass(3, "List", {"_items", "_size"}).Null().Text(4, "3").End();
  add("a size beyond the array", "_size is 2 but its array holds only 1")
      .UntypedClass(1, "DataState", {"items"}, 2).Ref(3)
      .SystemUntypedClass(3, "List", {"_items", "_size"}).Ref(4).Int32Member(2)
      .Record(RecordType::ArraySingleObject).Int32(4).Int32(1).Null().End();
  add("a pair that is not a SaveData", "list entry 0 is a string; expected a SaveData object")
      .UntypedClass(1, "DataState", {"items"}, 2).Ref(3)
      .SystemUntypedClass(3, "List", {"_items", "_size"}).Ref(4).Int32Member(1)
      .Record(RecordType::ArraySingleObject).Int32(4).Int32(1).Text(5, "Gold").End();
  // Key holds the number 7. The null Value beside it is allowed, as the message says for Key too.
  add("a key that is not a string", "list entry 0's Key is a primitive value; expected a string or null")
      .UntypedClass(1, "DataState", {"items"}, 2).Ref(3)
      .SystemUntypedClass(3, "List", {"_items", "_size"}).Ref(4).Int32Member(1)
      .Record(RecordType::ArraySingleObject).Int32(4).Int32(1)
      .UntypedClass(5, "SaveData", {"Key", "Value"}, 2).Int32Member(7).Null().End();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      DecodeSaveFile(c.stream);
      ADD_FAILURE() << "was read";
    } catch (const SaveError& e) {
      EXPECT_THAT(std::string(e.what()), HasSubstr(c.reason));
    }
  }
}

} // namespace
} // namespace tf::test
