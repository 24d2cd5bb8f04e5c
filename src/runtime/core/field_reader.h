#pragma once
// The interface through which a field's load operation (FieldTraits<T>::Load) reads its value from a
// data file. The data layer (runtime/data) implements it: it knows the file, the JSON path of the
// value (for messages), the objects of the file, the templates and the named assets. A reader never
// throws and never stops at a problem: it notes the problem at the current path and leaves the value
// as it was, so that one pass reports every problem of a file.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the names only: readers see values, the data layer parses them

#include "runtime/core/object.h"

namespace tf {

/// A value of a data file. Files are read in key order: components are created in file order.
using DataValue = nlohmann::ordered_json;

struct Vec2;
struct Vec3;
struct Quat;
struct Color;
class Curve;
struct ComponentCall;
struct EnumNameList;
struct RecordType;

/// What a reference field (Ref<T>) accepts: the object itself, or its first component that is a T.
struct ReferenceKind {
  std::string (*typeName)();              // "GameObject", "Transform", "Enemy"
  bool wantsObject;                       // Ref<GameObject> (and Ref<Object>): the object itself
  bool (*matches)(const Object& candidate);  // for components: is the candidate a T?
};

/// What a shared field (std::shared_ptr<const T>) accepts: an asset or record of type T by name.
struct SharedKind {
  std::type_index type;
  std::string (*typeName)();
  /// The entry registered in Assets under this type (sprites, clips, fonts, …), or null.
  std::shared_ptr<const void> (*find)(std::string_view name);
  std::vector<std::string> (*names)();
};

class FieldReader {
public:
  virtual ~FieldReader() = default;

  /// Notes "expected <what>, got <value>" at the current path.
  virtual void Expected(std::string_view what, const DataValue& got) = 0;
  /// Notes a problem in free words at the current path.
  virtual void Problem(std::string_view message) = 0;
  /// True, with the element count, when `in` is an array; else notes "expected an array".
  virtual bool ReadArray(const DataValue& in, size_t& count) = 0;
  /// Element `index` of an array that ReadArray accepted.
  virtual const DataValue& Element(const DataValue& in, size_t index) = 0;
  /// Moves the current path into member `key` or element `index`; Leave moves back out.
  virtual void Enter(std::string_view key) = 0;
  virtual void Enter(size_t index) = 0;
  virtual void Leave() = 0;

  // Leaf values: each sets `out` when `in` fits, else notes the problem and leaves `out` alone.
  virtual void Read(const DataValue& in, bool& out) = 0;
  virtual void Read(const DataValue& in, std::string& out) = 0;
  virtual bool ReadInteger(const DataValue& in, int64_t min, int64_t max, int64_t& out) = 0;
  virtual bool ReadNumber(const DataValue& in, double min, double max, double& out) = 0;
  virtual void Read(const DataValue& in, Vec2& out) = 0;
  virtual void Read(const DataValue& in, Vec3& out) = 0;
  virtual void Read(const DataValue& in, Quat& out) = 0;
  virtual void Read(const DataValue& in, Color& out) = 0;
  virtual void Read(const DataValue& in, Curve& out) = 0;
  virtual void Read(const DataValue& in, ComponentCall& out) = 0;
  virtual bool ReadEnum(const DataValue& in, const EnumNameList& names, int64_t& out) = 0;
  /// A record by value: `record` points at a T described by `type`; only listed fields change.
  virtual void ReadRecord(const DataValue& in, const RecordType& type, void* record) = 0;
  /// null, a path of an object of the same file, or {"template": NAME}.
  virtual bool ReadReference(const DataValue& in, const ReferenceKind& kind, ObjectId& out) = 0;
  /// null or the name of an asset or record; `out` points at the entry as the kind's type.
  virtual bool ReadShared(const DataValue& in, const SharedKind& kind, std::shared_ptr<const void>& out) = 0;

  /// Enters a key or an element for the lifetime of the scope.
  class At {
  public:
    At(FieldReader& r, std::string_view key) : r_(r) { r_.Enter(key); }
    At(FieldReader& r, size_t index) : r_(r) { r_.Enter(index); }
    ~At() { r_.Leave(); }
    At(const At&) = delete;
    At& operator=(const At&) = delete;

  private:
    FieldReader& r_;
  };
};

} // namespace tf
