#pragma once
// Reads the values of one data file into fields: the one implementation of FieldReader. It keeps the
// JSON path of the value being read, notes every problem as "FILE: PATH: expected …, got …" and goes
// on, and records which templates and records the file uses (a file that uses a refused one is
// refused too). The value formats are documented in docs/data.md. In three files: value_reader.cpp
// (paths, leaf values, fields), value_reader_references.cpp (objects, templates, named entries),
// call_binding.cpp (calls of component operations).
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/field_reader.h"
#include "runtime/data/library_scope.h"
#include "runtime/data/object_index.h"
#include "runtime/data/problem.h"

namespace tf {

class ValueReader final : public FieldReader {
public:
  /// A template or record the file refers to, and where.
  struct Use {
    bool isTemplate;
    std::string name;
    std::string path;
  };

  /// `library` may be null (nothing but literal values then); `objects` is set once the file's
  /// objects exist (SetObjects).
  ValueReader(std::string file, DataProblems& problems, const LibraryScope* library);

  const std::string& file() const { return file_; }
  void SetObjects(const ObjectIndex* objects) { objects_ = objects; }
  /// Problems noted by this reader so far.
  size_t problemCount() const { return problemCount_; }
  const std::vector<Use>& uses() const { return uses_; }

  /// The current path as segments (already escaped), to come back to it later (two-pass loading).
  const std::vector<std::string>& segments() const { return segments_; }
  void SetSegments(std::vector<std::string> segments) { segments_ = std::move(segments); }
  std::string Path() const;

  /// The fields of a component: {"field": value, …, "enabled": false}.
  void ReadComponent(const DataValue& in, Component& component);
  /// Sets one field of a component (at `address`) from `value`, held to the field's range and
  /// check: for values that the file gives outside a component's object (a transform's position).
  void LoadField(const FieldInfo& field, const DataValue& value, void* address);
  /// Notes "expected <what>, got "<key>"" at member `key`, with a suggestion from `known`.
  void UnknownKey(std::string_view what, std::string_view key, const std::vector<std::string>& known);

  // FieldReader
  void Expected(std::string_view what, const DataValue& got) override;
  void Problem(std::string_view message) override;
  bool ReadArray(const DataValue& in, size_t& count) override;
  const DataValue& Element(const DataValue& in, size_t index) override;
  void Enter(std::string_view key) override;
  void Enter(size_t index) override;
  void Leave() override;
  void Read(const DataValue& in, bool& out) override;
  void Read(const DataValue& in, std::string& out) override;
  bool ReadInteger(const DataValue& in, int64_t min, int64_t max, int64_t& out) override;
  bool ReadNumber(const DataValue& in, double min, double max, double& out) override;
  void Read(const DataValue& in, Vec2& out) override;
  void Read(const DataValue& in, Vec3& out) override;
  void Read(const DataValue& in, Quat& out) override;
  void Read(const DataValue& in, Color& out) override;
  void Read(const DataValue& in, Curve& out) override;
  void Read(const DataValue& in, ComponentCall& out) override;
  bool ReadEnum(const DataValue& in, const EnumNameList& names, int64_t& out) override;
  void ReadRecord(const DataValue& in, const RecordType& type, void* record) override;
  bool ReadReference(const DataValue& in, const ReferenceKind& kind, ObjectId& out) override;
  bool ReadShared(const DataValue& in, const SharedKind& kind, std::shared_ptr<const void>& out) override;

private:
  /// The object a reference names (a path of this file or {"template": NAME}), or null after a problem.
  GameObject* ResolveObject(const DataValue& in, bool templatesToo);
  GameObject* ResolvePath(const DataValue& in);
  /// A named entry of the library, then of Assets; notes the problem when missing.
  std::shared_ptr<const void> FindNamed(std::string_view name, const DataValue& in, const SharedKind& kind);
  void ReadComponentFields(const DataValue& in, Component& component);
  /// Sets the field `key` of `type` (a ComponentType or a RecordType) in `owner` (the component, or
  /// the record's address) from `value`: an unknown key is noted with the type's field names, and
  /// a value that loaded is held to the field's check.
  template <typename Type, typename Owner>
  void ReadField(const Type& type, const std::string& key, const DataValue& value, Owner&& owner);
  template <typename Field> void LoadFieldValue(const Field& field, const DataValue& value, void* address);
  /// The range a number read now must lie in: the type's, narrowed by the field being read.
  FieldRange NumberRange(double typeLo, double typeHi) const;
  enum class NumbersRead { kRead, kWrongShape, kOutOfRange };
  /// minCount to maxCount numbers that a float holds; a number outside the field's range is noted
  /// at its element (kOutOfRange), a wrong shape is left to the caller to describe.
  NumbersRead ReadNumbers(const DataValue& in, size_t minCount, size_t maxCount, float* out);
  /// The component of `target` a call binds to: the one named by "component", else the first that
  /// declares `method`; null after a problem (call_binding.cpp).
  Component* ChooseCallTarget(const DataValue& in, GameObject& target, const std::string& componentName,
                              const std::string& method);

  std::string file_;
  DataProblems& problems_;
  const LibraryScope* library_;
  const ObjectIndex* objects_ = nullptr;
  std::vector<std::string> segments_;
  std::vector<Use> uses_;
  size_t problemCount_ = 0;
  const FieldRange* range_ = nullptr;  // of the field being read; null outside fields
};

} // namespace tf
