/*
 * Parses the stream in one pass and stores each object in graph_ under its id. Read takes the
 * header and the top-level records; ReadObject picks the reader for an object record, and
 * ReadElement calls back into it for objects written in place of a member or element. Class
 * metadata is kept by object id for later records to reuse. References may point forwards, so they
 * are collected on the way and checked after the end record. A malformed stream throws
 * FormatError, which abandons the whole read.
 */
#include "save/nrbf/reader.h"

#include <fmt/format.h>

#include "save/nrbf/byte_reader.h"
#include "save/nrbf/nrbf_error.h"

namespace tf::nrbf {
namespace {

constexpr int64_t kMaxArrayLength = 0x7FFFFFFF;

// Primitive members are stored as bare values; members of the other types begin with a record type
// byte.
struct MemberType {
  BinaryType binaryType;
  PrimitiveType primitive = PrimitiveType::Null;  // for BinaryType::Primitive
};

/// One value in member or element position: a value, or a run of nulls (arrays only).
struct Element {
  Value value;
  // 0 means `value` is one element, possibly null; above 0, `value` is unused and this many
  // elements are null.
  int64_t nullRun = 0;
};

class StreamReader {
public:
  explicit StreamReader(std::span<const uint8_t> bytes) : in_(bytes) {}

  // Moves the graph out at the end, so a reader serves one call.
  Graph Read() {
    ReadHeader();
    for (;;) {
      const size_t at = in_.offset();
      const uint8_t type = in_.ReadByte("a record type");
      // Bytes after the end record are not looked at.
      if (RecordType(type) == RecordType::MessageEnd) break;
      if (RecordType(type) == RecordType::BinaryLibrary) {
        ReadLibrary();
        continue;
      }
      // Nulls, references and typed primitives are refused here, as at top level there is no
      // member or element to hold them.
      if (!IsObjectRecord(type))
        throw FormatError(at, fmt::format("found {} (0x{:02x}) where an object record was expected",
                                          RecordTypeName(type), type));
      ReadObject(type, at);
    }
    CheckReferences();
    return std::move(graph_);
  }

private:
  // Takes the raw byte, since it may match no record type at all; such values fall to the default.
  static bool IsObjectRecord(uint8_t type) {
    switch (RecordType(type)) {
      case RecordType::ClassWithId:
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes:
      case RecordType::BinaryObjectString:
      case RecordType::BinaryArray:
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: return true;
      default: return false;
    }
  }

  void ReadHeader() {
    const uint8_t type = in_.ReadByte("the stream header");
    if (RecordType(type) != RecordType::SerializedStreamHeader)
      in_.Fail(fmt::format("expected the SerializedStreamHeader record (0x00) that starts a .NET binary "
                           "serialization stream, found 0x{:02x}",
                           type));
    graph_.rootId = in_.ReadInt32("the header's root id");
    // Read only to move past it.
    in_.ReadInt32("the header's header id");
    const size_t versionAt = in_.offset();
    const int32_t major = in_.ReadInt32("the header's major version");
    const int32_t minor = in_.ReadInt32("the header's minor version");
    if (major != 1 || minor != 0)
      throw FormatError(versionAt, fmt::format("stream format version {}.{}; expected 1.0", major, minor));
  }

  void ReadLibrary() {
    const size_t at = in_.offset();
    const int32_t id = in_.ReadInt32("a library id");
    std::string name = in_.ReadString("a library name");
    // emplace leaves an existing entry alone and reports false, which is how a repeated id shows.
    if (!graph_.libraries.emplace(id, std::move(name)).second)
      throw FormatError(at, fmt::format("library id {} is defined twice", id));
  }

  // Only checks the id; the caller must place the object in graph_, or a later duplicate would go
  // unnoticed. Negative ids are accepted.
  ObjectId ReadObjectId(std::string_view what) {
    const size_t at = in_.offset();
    const ObjectId id = in_.ReadInt32(what);
    if (id == 0) throw FormatError(at, fmt::format("{} is 0, which no object may have", what));
    if (graph_.objects.contains(id)) throw FormatError(at, fmt::format("object id {} is defined twice", id));
    return id;
  }

  PrimitiveType ReadPrimitiveType(std::string_view what) {
    const size_t at = in_.offset();
    const uint8_t t = in_.ReadByte(what);
    // Code 4 is unused in MS-NRBF.
    const bool valid = (t >= 1 && t <= 16 && t != 4);
    if (!valid) throw FormatError(at, fmt::format("{} is 0x{:02x}; expected a primitive type code", what, t));
    return PrimitiveType(t);
  }

  // The bits are not sign-extended: an Int16 of -1 is kept as 0xFFFF, so users must convert by
  // type.
  Primitive ReadPrimitive(PrimitiveType type) {
    Primitive p{type, 0};
    switch (type) {
      case PrimitiveType::Boolean:
      case PrimitiveType::Byte:
      case PrimitiveType::SByte: p.bits = in_.ReadLittleEndian(1, "a primitive value"); break;
      case PrimitiveType::Int16:
      case PrimitiveType::UInt16: p.bits = in_.ReadLittleEndian(2, "a primitive value"); break;
      case PrimitiveType::Int32:
      case PrimitiveType::UInt32:
      case PrimitiveType::Single: p.bits = in_.ReadLittleEndian(4, "a primitive value"); break;
      case PrimitiveType::Int64:
      case PrimitiveType::UInt64:
      case PrimitiveType::Double:
      case PrimitiveType::TimeSpan:
      case PrimitiveType::DateTime: p.bits = in_.ReadLittleEndian(8, "a primitive value"); break;
      case PrimitiveType::Char: p.bits = in_.ReadUtf8Char("a Char value"); break;
      // A Decimal is stored as text, so a string read is what moves past it.
      case PrimitiveType::Decimal: in_.ReadString("a Decimal value"); break;
      case PrimitiveType::Null:
      case PrimitiveType::String: in_.Fail("a primitive value of type Null or String");
    }
    return p;
  }

  // Must consume exactly the extra bytes that belong to the type, or everything after them is read
  // out of step. Names and library ids are dropped, because the object's own record brings its
  // metadata.
  MemberType ReadAdditionalInfo(BinaryType type, std::string_view what) {
    MemberType m{type};
    switch (type) {
      case BinaryType::Primitive:
      case BinaryType::PrimitiveArray: m.primitive = ReadPrimitiveType(what); break;
      case BinaryType::SystemClass: in_.ReadString("a system class name"); break;
      case BinaryType::Class:
        in_.ReadString("a class name");
        in_.ReadInt32("a class's library id");
        break;
      case BinaryType::String:
      case BinaryType::Object:
      case BinaryType::ObjectArray:
      case BinaryType::StringArray: break;
    }
    return m;
  }

  BinaryType ReadBinaryType(std::string_view what) {
    const size_t at = in_.offset();
    const uint8_t t = in_.ReadByte(what);
    // Checked before the cast, so the switch in ReadAdditionalInfo covers each value that gets
    // there.
    if (t > uint8_t(BinaryType::PrimitiveArray))
      throw FormatError(at, fmt::format("{} is 0x{:02x}; expected a member type code 0 to 7", what, t));
    return BinaryType(t);
  }

  // The library has to be defined earlier in the stream; unlike object references, this is not put
  // off to the end.
  int32_t ReadLibraryReference(const std::string& className) {
    const size_t at = in_.offset();
    const int32_t id = in_.ReadInt32("a class's library id");
    if (!graph_.libraries.contains(id))
      throw FormatError(at, fmt::format("class '{}' names library {}, which no earlier BinaryLibrary record defines",
                                        className, id));
    return id;
  }

  // What a later ClassWithId record needs to read its members without repeating names and types.
  struct Metadata {
    std::shared_ptr<const ClassInfo> info;
    std::vector<MemberType> types;  // empty when the record had no member type information
  };

  /// A class record with its own metadata (record types 2 to 5).
  ObjectId ReadClassWithMetadata(RecordType type) {
    const ObjectId id = ReadObjectId("a class's object id");
    auto info = std::make_shared<ClassInfo>();
    info->name = in_.ReadString("a class name");
    const int32_t count = in_.ReadCount("a class's member count");
    // No reserve: the names are read one by one, so memory follows the bytes actually present.
    for (int32_t i = 0; i < count; ++i) info->memberNames.push_back(in_.ReadString("a member name"));
    std::vector<MemberType> types;
    const bool typed = type == RecordType::ClassWithMembersAndTypes ||
                       type == RecordType::SystemClassWithMembersAndTypes;
    if (typed) {
      // The stream holds the type codes of all members first and their extra information after
      // that, hence two loops. For an Int32 and a String member that is two type codes, then one
      // primitive code for the first.
      for (int32_t i = 0; i < count; ++i) types.push_back({ReadBinaryType("a member type")});
      for (auto& t : types) t = ReadAdditionalInfo(t.binaryType, "a member's primitive type");
    }
    // The library id comes last, after the member types; system classes have none.
    if (type == RecordType::ClassWithMembers || type == RecordType::ClassWithMembersAndTypes)
      info->libraryId = ReadLibraryReference(info->name);
    const Metadata metadata{info, std::move(types)};
    // Stored before the members are read, so that an object nested in them can already reuse this
    // class's metadata.
    metadata_.emplace(id, metadata);
    ReadMembers(id, metadata);
    return id;
  }

  ObjectId ReadClassWithId() {
    const ObjectId id = ReadObjectId("a class's object id");
    const size_t at = in_.offset();
    const int32_t metadataId = in_.ReadInt32("a ClassWithId's metadata id");
    // The id is that of an object whose record carried its own metadata. Objects read here are not
    // added to the map, so naming one of them fails.
    auto it = metadata_.find(metadataId);
    if (it == metadata_.end())
      throw FormatError(at, fmt::format("ClassWithId refers to the class metadata of object {}, which no "
                                        "earlier class record defines",
                                        metadataId));
    const Metadata metadata = it->second;
    ReadMembers(id, metadata);
    return id;
  }

  void ReadMembers(ObjectId id, const Metadata& metadata) {
    // Values gather in this local while nested objects are added to the graph; until the final
    // move the entry there has no values.
    ClassObject object{metadata.info, {}};
    // Placed before its members are read so that a member defining the same id is refused.
    graph_.objects.emplace(id, ClassObject{metadata.info, {}});
    for (size_t i = 0; i < metadata.info->memberNames.size(); ++i) {
      // With types present there is one per member name, so the index holds. Without them, each
      // member is read as a record.
      if (!metadata.types.empty() && metadata.types[i].binaryType == BinaryType::Primitive)
        object.values.push_back(ReadPrimitive(metadata.types[i].primitive));
      else
        object.values.push_back(ReadElement(metadata.info.get(), i).value);
    }
    graph_.objects.at(id) = std::move(object);
  }

  ObjectId ReadString() {
    const ObjectId id = ReadObjectId("a string's object id");
    // No placeholder is needed as for classes and arrays, because a string contains no other
    // objects.
    graph_.objects.emplace(id, StringObject{in_.ReadString("a string")});
    return id;
  }

  // Nulls only advance the index. In an array of 5 holding a reference, a run of 3 nulls and a
  // reference, i goes 0, 1, 4, 5 and the entries have indices 0 and 4.
  void ReadElements(ObjectId id, int64_t length) {
    ArrayObject array{length, {}};
    // As with classes, the id is taken before the elements are read, so an element that defines it
    // again is refused.
    graph_.objects.emplace(id, ArrayObject{length, {}});
    for (int64_t i = 0; i < length;) {
      const size_t at = in_.offset();
      Element e = ReadElement(nullptr, 0);
      if (e.nullRun > 0) {
        // With length 5 and i at 1, a run of 4 just fits and a run of 5 is refused.
        if (e.nullRun > length - i)
          throw FormatError(at, fmt::format("a run of {} nulls at element {} overruns the array of {} elements",
                                            e.nullRun, i, length));
        i += e.nullRun;
        continue;
      }
      if (!std::holds_alternative<std::monostate>(e.value)) array.entries.emplace_back(i, e.value);
      ++i;
    }
    graph_.objects.at(id) = std::move(array);
  }

  void SkipPrimitiveElements(ObjectId id, int64_t length, PrimitiveType type) {
    graph_.objects.emplace(id, ArrayObject{length, {}});
    // Every element takes at least one byte: a length the stream cannot hold fails before the loop.
    if (uint64_t(length) > in_.remaining())
      in_.Fail(fmt::format("a primitive array of {} elements is longer than the {} bytes left", length, in_.remaining()));
    // Elements are read one by one because Char and Decimal values vary in size, so the end cannot
    // be computed from the length.
    for (int64_t i = 0; i < length; ++i) ReadPrimitive(type);
  }

  ObjectId ReadBinaryArray() {
    const ObjectId id = ReadObjectId("an array's object id");
    const size_t typeAt = in_.offset();
    const uint8_t arrayType = in_.ReadByte("an array's shape");
    if (arrayType > uint8_t(BinaryArrayType::RectangularOffset))
      throw FormatError(typeAt, fmt::format("array shape 0x{:02x}; expected 0 to 5", arrayType));
    const int32_t rank = in_.ReadCount("an array's rank", 1);
    // The product over the dimensions: lengths 2 and 3 give 6, and a dimension of 0 makes the
    // array empty.
    int64_t length = 1;
    for (int32_t i = 0; i < rank; ++i) {
      const size_t at = in_.offset();
      length *= in_.ReadCount("an array's length");
      // Checked after each factor: both factors are then below 2^31, so the 64-bit product cannot
      // overflow.
      if (length > kMaxArrayLength)
        throw FormatError(at, fmt::format("array of more than {} elements", kMaxArrayLength));
    }
    const auto shape = BinaryArrayType(arrayType);
    // These shapes store one lower bound per dimension. They are read to stay in step and then
    // dropped, so entries count from 0 regardless.
    if (shape == BinaryArrayType::SingleOffset || shape == BinaryArrayType::JaggedOffset ||
        shape == BinaryArrayType::RectangularOffset)
      for (int32_t i = 0; i < rank; ++i) in_.ReadInt32("an array's lower bound");
    const MemberType element = ReadAdditionalInfo(ReadBinaryType("an array's element type"), "an array's primitive type");
    if (element.binaryType == BinaryType::Primitive)
      SkipPrimitiveElements(id, length, element.primitive);
    else
      ReadElements(id, length);
    return id;
  }

  /// Reads the object record of `type` (its type byte at `at` already read); returns its id.
  ObjectId ReadObject(uint8_t type, size_t at) {
    // Nested objects recurse through ReadElement back to here, so the limit keeps a deeply nested
    // stream from exhausting the call stack.
    if (++depth_ > kMaxNesting)
      throw FormatError(at, fmt::format("objects nested more than {} deep", kMaxNesting));
    ObjectId id = 0;
    switch (RecordType(type)) {
      case RecordType::ClassWithId: id = ReadClassWithId(); break;
      case RecordType::SystemClassWithMembers:
      case RecordType::ClassWithMembers:
      case RecordType::SystemClassWithMembersAndTypes:
      case RecordType::ClassWithMembersAndTypes: id = ReadClassWithMetadata(RecordType(type)); break;
      case RecordType::BinaryObjectString: id = ReadString(); break;
      case RecordType::BinaryArray: id = ReadBinaryArray(); break;
      case RecordType::ArraySinglePrimitive: {
        id = ReadObjectId("an array's object id");
        // Read in a statement of its own: C++ does not fix the order in which arguments are
        // evaluated, and the length comes before the type in the stream.
        const int32_t length = in_.ReadCount("an array's length");
        SkipPrimitiveElements(id, length, ReadPrimitiveType("an array's primitive type"));
        break;
      }
      case RecordType::ArraySingleObject:
      case RecordType::ArraySingleString: {
        id = ReadObjectId("an array's object id");
        ReadElements(id, in_.ReadCount("an array's length"));
        break;
      }
      // Both callers test IsObjectRecord first, so the two lists of types must stay in step.
      default: throw FormatError(at, "internal: not an object record");
    }
    // An exception skips this, which does not matter because it also ends the read.
    --depth_;
    return id;
  }

  /// What a value in member or element position is, for messages (built only on failure).
  static std::string Describe(const ClassInfo* owner, size_t member) {
    return owner ? fmt::format("member '{}' of '{}'", owner->memberNames[member], owner->name) : "an array element";
  }

  /// A member's value (of `owner`'s member `member`) or, with no owner, an array element.
  Element ReadElement(const ClassInfo* owner, size_t member) {
    const bool inArray = owner == nullptr;
    // Loops because library records may stand before the value; `continue` inside the switch goes
    // on to the next record.
    for (;;) {
      const size_t at = in_.offset();
      // Tested here so that the message can name the member; ReadByte would only mention a record
      // type.
      if (in_.AtEnd()) in_.Fail(fmt::format("the stream ends inside {}", Describe(owner, member)));
      const uint8_t type = in_.ReadByte("a record type");
      switch (RecordType(type)) {
        case RecordType::BinaryLibrary: ReadLibrary(); continue;
        case RecordType::ObjectNull: return {};
        case RecordType::ObjectNullMultiple256:
        case RecordType::ObjectNullMultiple: {
          // A member is a single slot, so only an array has room for a run.
          if (!inArray)
            throw FormatError(at, fmt::format("a run of nulls as {}; runs belong in arrays", Describe(owner, member)));
          // The 256 form stores its count in one byte, the other in an Int32.
          const int64_t run = RecordType(type) == RecordType::ObjectNullMultiple256
                                  ? in_.ReadByte("a null count")
                                  : in_.ReadCount("a null count");
          // A run of 0 would return nullRun 0, which ReadElements takes for a single null element.
          if (run < 1) throw FormatError(at, "a run of 0 nulls");
          return {{}, run};
        }
        case RecordType::MemberReference: {
          const size_t idAt = in_.offset();
          const ObjectId id = in_.ReadInt32("a reference's object id");
          // The offset is kept so that a failure found after the end can still point at the
          // reference.
          references_.emplace_back(id, idAt);
          return {Reference{id}};
        }
        // Here the value brings its own type byte, unlike members declared Primitive, whose type
        // comes from the metadata.
        case RecordType::MemberPrimitiveTyped: {
          const PrimitiveType p = ReadPrimitiveType("a primitive member's type");
          return {ReadPrimitive(p)};
        }
        default:
          if (!IsObjectRecord(type))
            throw FormatError(at, fmt::format("found {} (0x{:02x}) where {} was expected", RecordTypeName(type),
                                              type, Describe(owner, member)));
          // The nested object gets its own graph entry and the member only refers to it. It needs
          // no place in references_, being defined already.
          return {Reference{ReadObject(type, at)}};
      }
    }
  }

  // Has to run after the last record, when each id the stream defines is in the graph.
  void CheckReferences() const {
    for (const auto& [id, at] : references_)
      if (!graph_.objects.contains(id))
        throw FormatError(at, fmt::format("a reference to object {}, which the stream never defines", id));
    if (!graph_.objects.contains(graph_.rootId))
      throw FormatError(0, fmt::format("the header names root object {}, which the stream never defines", graph_.rootId));
  }

  ByteReader in_;
  Graph graph_;
  // Keyed by the object id of the class record that carried the metadata.
  std::unordered_map<ObjectId, Metadata> metadata_;
  // Each referenced id with the offset where it was read.
  std::vector<std::pair<ObjectId, size_t>> references_;
  // Number of object records currently open, one inside the other.
  int depth_ = 0;
};

} // namespace

// A new reader per call, so nothing carries over between streams. The graph owns copies of its
// strings, so `bytes` need only last for the call.
Graph ReadStream(std::span<const uint8_t> bytes) { return StreamReader(bytes).Read(); }

} // namespace tf::nrbf
