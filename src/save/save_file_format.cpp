/*
 * Converts between a DataState and the bytes of a save file. Encoding emits records in one pass:
 * the list, array and pairs have ids known in advance, so references can precede the objects they
 * name, while strings get ids as they are met. Decoding lets the nrbf reader build the whole graph
 * first, then walks from the root through items and _items to the strings of each pair, checking
 * the shape on the way. A stream or shape that does not fit ends in a SaveError, not in a partial
 * DataState.
 */
#include "save/save_file_format.h"

#include <algorithm>
#include <deque>
#include <string_view>
#include <unordered_map>

#include <fmt/format.h>

#include "save/nrbf/nrbf_error.h"
#include "save/nrbf/reader.h"
#include "save/nrbf/record_writer.h"
#include "save/save_error.h"
#include "save/utf8.h"

namespace tf {
namespace {

using nrbf::BinaryType;
using nrbf::PrimitiveType;

// Ids in the order .NET's writer hands them out: the root, the library, the list, its array,
// then the pairs, then the strings as they are written.
constexpr int32_t kRootId = 1, kLibraryId = 2, kListId = 3, kArrayId = 4, kFirstPairId = 5;

// Keeps references to the state and names, and views into the state's strings, so both must
// outlive it unchanged. Encode moves the buffer out, so one Encoder serves one call.
class Encoder {
public:
  Encoder(const DataState& state, const SaveTypeNames& names) : state_(state), names_(names), out_(bytes_) {}

  std::vector<uint8_t> Encode() {
    const auto& items = state_.items();
    const std::string listType =
        fmt::format("System.Collections.Generic.List`1[[{}, {}]]", names_.saveData, names_.library);
    const std::string arrayType = names_.saveData + "[]";
    bytes_.reserve(512 + items.size() * 48);

    out_.Header(kRootId);
    out_.Library(kLibraryId, names_.library);
    out_.ClassWithMembersAndTypes(kRootId, names_.dataState, {{"items", BinaryType::SystemClass, {}, listType}},
                                  kLibraryId);
    // The value of the root's only member. The list itself is the next record, under the id named
    // here.
    out_.Reference(kListId);
    out_.ClassWithMembersAndTypes(kListId, listType,
                                  {{"_items", BinaryType::Class, {}, arrayType, kLibraryId},
                                   {"_size", BinaryType::Primitive, PrimitiveType::Int32},
                                   {"_version", BinaryType::Primitive, PrimitiveType::Int32}},
                                  0);
    out_.Reference(kArrayId);
    // Int32 members are written bare, without a record type byte, since the layout above already
    // declares them. Their order must match that layout: _size, then _version.
    out_.Int32(int32_t(items.size()));
    out_.Int32(state_.listVersion());
    out_.ClassArray(kArrayId, state_.listCapacity(), names_.saveData, kLibraryId);
    // References and nulls together must fill exactly the declared array length: 3 pairs with a
    // capacity of 4 give references to 5, 6 and 7, then one null.
    for (size_t i = 0; i < items.size(); ++i) out_.Reference(kFirstPairId + int32_t(i));
    out_.Nulls(int64_t(state_.listCapacity()) - int64_t(items.size()));

    // Strings take the ids after the last pair: with 3 pairs the first string gets 8.
    nextId_ = kFirstPairId + int32_t(items.size());
    for (size_t i = 0; i < items.size(); ++i) {
      const int32_t id = kFirstPairId + int32_t(i);
      // Only the first pair spells out the class layout. The later ones name its id as their
      // metadata, so it has to come first in the stream.
      if (i == 0)
        out_.ClassWithMembersAndTypes(id, names_.saveData,
                                      {{"Key", BinaryType::String}, {"Value", BinaryType::String}}, kLibraryId);
      else
        out_.ClassWithId(id, kFirstPairId);
      Text(items[i].Key);
      Text(items[i].Value);
    }
    out_.MessageEnd();
    return std::move(bytes_);
  }

private:
  void Text(const std::optional<std::string>& maybeText) {
    if (!maybeText) {
      // A null uses up no id and leaves the previously looked up text in place.
      out_.Nulls(1);
      return;
    }
    // .NET refuses ill-formed UTF-8, and so does the reader: such text (which only raw bytes
    // handed to the store can hold) is written with U+FFFD in place of the bad bytes.
    std::string_view text = *maybeText;
    // The view becomes a map key and must stay valid after this call. Appending to a deque does
    // not move the strings already in it, as a growing vector could.
    if (!IsWellFormedUtf8(text)) text = sanitized_.emplace_back(SanitizeUtf8(text));
    // .NET writes a string once and then refers back to it (equal texts are shared here). Its
    // id counter moves on at every string it looks up, seen or not, unless the string is the
    // one it looked up just before.
    if (previousId_ != 0 && text == previousText_) {
      out_.Reference(previousId_);
      return;
    }
    // For two pairs holding A, B, A, C, A gets 7 and B gets 8; the second A uses up 9 but is
    // written as a reference to 7, so C gets 10.
    const int32_t id = nextId_++;
    const auto [it, isNew] = stringIds_.try_emplace(text, id);
    previousText_ = text;
    previousId_ = it->second;
    if (isNew)
      out_.String(id, text);
    else
      out_.Reference(it->second);
  }

  const DataState& state_;
  const SaveTypeNames& names_;
  std::vector<uint8_t> bytes_;
  nrbf::RecordWriter out_;
  std::unordered_map<std::string_view, int32_t> stringIds_;
  std::deque<std::string> sanitized_;  // stable storage for the views above
  std::string_view previousText_;
  // 0 means that no text was looked up yet. Without that test an empty first text would equal the
  // empty previousText_ and be written as a reference to id 0.
  int32_t previousId_ = 0;
  int32_t nextId_ = 0;
};

/// "DataState" for "DataState", "Game.DataState" or "Outer+DataState".
std::string_view LocalName(std::string_view typeName) {
  const size_t cut = typeName.find_last_of(".+");
  return cut == std::string_view::npos ? typeName : typeName.substr(cut + 1);
}

// Words the value that was found, for the error messages below. Null and primitives are answered
// before Deref, which is left to resolve the other values.
std::string Describe(const nrbf::Graph& graph, const nrbf::Value& value) {
  if (std::holds_alternative<std::monostate>(value)) return "null";
  if (std::holds_alternative<nrbf::Primitive>(value)) return "a primitive value";
  const nrbf::Object* object = graph.Deref(value);
  if (!object) return "a dangling reference";
  if (const auto* c = std::get_if<nrbf::ClassObject>(object)) return fmt::format("an object of class '{}'", c->info->name);
  if (std::holds_alternative<nrbf::ArrayObject>(*object)) return "an array";
  return "a string";
}

// Walks the graph without changing it. The Require helpers throw rather than return a missing
// result, so Decode uses what they return without testing it.
class Decoder {
public:
  explicit Decoder(const nrbf::Graph& graph) : graph_(graph) {}

  DataState Decode() {
    const nrbf::ClassObject& root = RequireClass(nrbf::Reference{graph_.rootId}, "DataState", "the root object");
    const nrbf::ClassObject& list = RequireMemberClass(root, "items", "DataState");
    const nrbf::Value& sizeValue = RequireMember(list, "_size", "the list");
    const auto size = AsInt32(sizeValue);
    if (!size || *size < 0)
      throw SaveError(fmt::format("the list's _size is {}; expected a count as an Int32", Describe(graph_, sizeValue)));
    // A list without _version counts as version 0, but a _version of another type is refused.
    int32_t version = 0;
    if (const nrbf::Value* v = list.Member("_version")) {
      if (!AsInt32(*v))
        throw SaveError(fmt::format("the list's _version is {}; expected an Int32", Describe(graph_, *v)));
      version = *AsInt32(*v);
    }

    const nrbf::Value& arrayValue = RequireMember(list, "_items", "the list");
    const nrbf::Object* arrayObject = graph_.Deref(arrayValue);
    const auto* array = arrayObject ? std::get_if<nrbf::ArrayObject>(arrayObject) : nullptr;
    // A null _items is accepted only with a _size of 0. The loop below relies on this: it reads
    // through `array` only when there is at least one entry.
    const bool emptyWithoutArray = std::holds_alternative<std::monostate>(arrayValue) && *size == 0;
    if (!array && !emptyWithoutArray)
      throw SaveError(fmt::format("the list's _items is {}; expected an array of SaveData", Describe(graph_, arrayValue)));
    const int64_t capacity = array ? array->length : 0;
    if (*size > capacity)
      throw SaveError(fmt::format("the list's _size is {} but its array holds only {} elements", *size, capacity));

    std::vector<SaveData> items;
    items.reserve(std::min(size_t(*size), array ? array->entries.size() : 0));  // entries the file holds
    for (int32_t i = 0; i < *size; ++i) {
      // Each entry carries its own index, so slot i must be the entry numbered i. With indexes 0
      // and 2 and a _size of 3, i = 1 finds index 2 and is reported as null.
      if (size_t(i) >= array->entries.size() || array->entries[size_t(i)].first != i)
        throw SaveError(fmt::format("list entry {} is null; expected a SaveData object", i));
      items.push_back(ReadPair(array->entries[size_t(i)].second, i));
    }
    // Capacity and version go along because the encoder writes both back into the file.
    return DataState(std::move(items), int32_t(capacity), version);
  }

private:
  SaveData ReadPair(const nrbf::Value& value, int32_t index) const {
    const std::string where = fmt::format("list entry {}", index);
    const nrbf::ClassObject& pair = RequireClass(value, "SaveData", where);
    SaveData item;
    item.Key = Text(RequireMember(pair, "Key", where), where + "'s Key");
    item.Value = Text(RequireMember(pair, "Value", where), where + "'s Value");
    return item;
  }

  // Yields nothing unless the primitive is exactly an Int32. The low 32 bits are read as signed,
  // so 0xFFFFFFFF gives -1, which Decode refuses as a _size.
  static std::optional<int32_t> AsInt32(const nrbf::Value& value) {
    const auto* p = std::get_if<nrbf::Primitive>(&value);
    if (!p || p->type != PrimitiveType::Int32) return std::nullopt;
    return int32_t(uint32_t(p->bits));
  }

  // Compares only the local class name, so a namespace or outer class in the file does not matter.
  // An empty `localName` accepts an object of any class.
  const nrbf::ClassObject& RequireClass(const nrbf::Value& value, std::string_view localName,
                                        const std::string& where) const {
    const nrbf::Object* object = graph_.Deref(value);
    const auto* c = object ? std::get_if<nrbf::ClassObject>(object) : nullptr;
    if (!c || (!localName.empty() && LocalName(c->info->name) != localName))
      throw SaveError(fmt::format("{} is {}; expected {}", where, Describe(graph_, value),
                                  localName.empty() ? std::string("an object") : fmt::format("a {} object", localName)));
    return *c;
  }

  const nrbf::Value& RequireMember(const nrbf::ClassObject& object, std::string_view member,
                                   std::string_view where) const {
    const nrbf::Value* v = object.Member(member);
    if (!v) throw SaveError(fmt::format("{} (class '{}') has no member '{}'", where, object.info->name, member));
    return *v;
  }

  const nrbf::ClassObject& RequireMemberClass(const nrbf::ClassObject& object, std::string_view member,
                                              std::string_view where) const {
    // The class name is left unchecked: for a generic list LocalName would cut at the last dot of
    // the version inside the brackets and yield something like "0, Culture=neutral,
    // PublicKeyToken=null]]".
    return RequireClass(RequireMember(object, member, where), "", fmt::format("{}'s member '{}'", where, member));
  }

  // Null gives nullopt, which stays distinct from an empty string. A reference to an earlier
  // string gives a copy of its text.
  std::optional<std::string> Text(const nrbf::Value& value, const std::string& where) const {
    if (std::holds_alternative<std::monostate>(value)) return std::nullopt;
    const nrbf::Object* object = graph_.Deref(value);
    const auto* s = object ? std::get_if<nrbf::StringObject>(object) : nullptr;
    if (!s) throw SaveError(fmt::format("{} is {}; expected a string or null", where, Describe(graph_, value)));
    return s->text;
  }

  const nrbf::Graph& graph_;
};

} // namespace

std::vector<uint8_t> EncodeSaveFile(const DataState& state, const SaveTypeNames& names) {
  return Encoder(state, names).Encode();
}

DataState DecodeSaveFile(std::span<const uint8_t> bytes) {
  // Checked before parsing, so an oversized input costs no graph.
  if (bytes.size() > kMaxSaveFileBytes)
    throw SaveError(fmt::format("{} bytes is more than a save file may hold ({} bytes)", bytes.size(), kMaxSaveFileBytes));
  nrbf::Graph graph;
  try {
    graph = nrbf::ReadStream(bytes);
  } catch (const nrbf::FormatError& e) {
    // Turns the reader's error into the store's own, with the default Kind::Invalid. Decode runs
    // outside the try block and throws SaveError itself.
    throw SaveError(fmt::format("not a .NET binary serialization stream of a save store: {}", e.what()));
  }
  return Decoder(graph).Decode();
}

} // namespace tf
