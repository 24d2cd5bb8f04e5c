#pragma once
// The object graph of an MS-NRBF stream as the reader returns it: every object (class instance,
// array, string) by its object id, with members that are nulls, primitive values or references
// to other objects. Inline objects get their own entries, so a member never holds an object.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <variant>
#include <vector>

#include "save/nrbf/record_types.h"

namespace tf::nrbf {

using ObjectId = int32_t;

/// A primitive value: its kind and its little-endian bits (a Char holds its code point; a Decimal
/// is checked and kept as 0, the save graph has none).
struct Primitive {
  PrimitiveType type;
  uint64_t bits = 0;
};
struct Reference {
  ObjectId id;
};
/// monostate is a null.
using Value = std::variant<std::monostate, Primitive, Reference>;

/// Shared by every instance written with the same metadata (ClassWithId records).
struct ClassInfo {
  std::string name;
  std::vector<std::string> memberNames;
  /// The BinaryLibrary id of the class's assembly; nullopt for a system class.
  std::optional<int32_t> libraryId;
};

struct ClassObject {
  std::shared_ptr<const ClassInfo> info;
  std::vector<Value> values;  // one per member name, in order
  /// The value of the first member with this name; null when there is no such member.
  const Value* Member(std::string_view name) const;
};

struct ArrayObject {
  /// The number of elements (all dimensions together).
  int64_t length = 0;
  /// Elements that are not null, in index order. Elements of primitive arrays are checked and
  /// skipped: the save graph has none, and keeping them would let a small file claim much memory.
  std::vector<std::pair<int64_t, Value>> entries;
};

struct StringObject {
  std::string text;  // well-formed UTF-8 (the reader refuses anything else)
};

using Object = std::variant<ClassObject, ArrayObject, StringObject>;

struct Graph {
  ObjectId rootId = 0;
  std::unordered_map<ObjectId, Object> objects;
  std::unordered_map<int32_t, std::string> libraries;  // BinaryLibrary id -> assembly name

  const Object* Find(ObjectId id) const;
  /// The object a value refers to; null for nulls, primitives and (never after a successful
  /// read) unknown ids.
  const Object* Deref(const Value& value) const;
};

} // namespace tf::nrbf
