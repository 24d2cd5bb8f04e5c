#pragma once
// How each field type is copied when an object is cloned, printed for inspection, and loaded from a
// data file. One specialization of `FieldTraits<T>` per value type; the generic one covers numbers,
// bools, strings, named enums (enum_names.h) and records (record_type.h), and refuses to load any
// other type. Loading reads through a FieldReader (field_reader.h), which the data layer implements,
// printing writes to a FieldPrinter (field_printer.h); the value formats themselves are documented in
// docs/data.md. Every component's header includes this one (through component.h), so it stays free
// of the JSON library and of fmt: both are behind those two interfaces.
#include <cstdint>
#include <initializer_list>
#include <limits>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "runtime/core/assets.h"
#include "runtime/core/clone_map.h"
#include "runtime/core/enum_names.h"
#include "runtime/core/field_printer.h"
#include "runtime/core/field_reader.h"
#include "runtime/core/record_type.h"
#include "runtime/core/ref.h"
#include "runtime/core/type_name.h"
#include "runtime/core/value_ops.h"
#include "runtime/math/color.h"
#include "runtime/math/curve.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"

namespace tf {

class GameObject;

template <typename T> struct FieldTraits {
  static void Copy(const T& from, T& to, const CloneMap& map) {
    if constexpr (Record<T>) {
      // Undeclared members come along by assignment; declared ones again, with their references remapped.
      if constexpr (std::is_copy_assignable_v<T>) to = from;
      RecordType::Of<T>().CopyFields(&from, &to, map);
    } else {
      to = from;
    }
  }

  static void Print(const T& value, FieldPrinter& out) {
    if constexpr (std::is_same_v<T, bool>) {
      out.Bool(value);
    } else if constexpr (std::is_same_v<T, std::string>) {
      out.String(value);
    } else if constexpr (std::is_floating_point_v<T>) {
      out.Number(double(value));
    } else if constexpr (std::is_integral_v<T>) {
      PrintInteger(value, out);
    } else if constexpr (NamedEnum<T>) {
      std::string_view name = EnumName(value);
      if (name.empty()) out.Integer(static_cast<int64_t>(value));
      else out.String(name);
    } else if constexpr (std::is_enum_v<T>) {
      PrintInteger(static_cast<std::underlying_type_t<T>>(value), out);
    } else if constexpr (Record<T>) {
      RecordType::Of<T>().Print(&value, out);
    } else {
      out.String("<value>");
    }
  }

  static void Load(const DataValue& in, T& value, FieldReader& r) {
    if constexpr (std::is_same_v<T, bool> || std::is_same_v<T, std::string>) {
      r.Read(in, value);
    } else if constexpr (std::is_integral_v<T>) {
      constexpr int64_t lo = int64_t(std::numeric_limits<T>::min());
      constexpr int64_t hi = std::numeric_limits<T>::max() > uint64_t(std::numeric_limits<int64_t>::max())
                                 ? std::numeric_limits<int64_t>::max()
                                 : int64_t(std::numeric_limits<T>::max());
      int64_t v = 0;
      if (r.ReadInteger(in, lo, hi, v)) value = T(v);
    } else if constexpr (std::is_floating_point_v<T>) {
      double v = 0;
      if (r.ReadNumber(in, double(std::numeric_limits<T>::lowest()), double(std::numeric_limits<T>::max()), v)) value = T(v);
    } else if constexpr (NamedEnum<T>) {
      int64_t v = 0;
      if (r.ReadEnum(in, TfEnumNames(value), v)) value = static_cast<T>(v);
    } else if constexpr (std::is_enum_v<T>) {
      r.Problem(TypeDisplayName(typeid(T)) + " has no declared names; declare them with TF_ENUM_NAMES to set it from data files");
    } else if constexpr (Record<T>) {
      r.ReadRecord(in, RecordType::Of<T>(), &value);
    } else {
      r.Problem("a " + TypeDisplayName(typeid(T)) + " cannot be set from data files");
    }
  }

  /// The record a T is, for tools that walk nested fields; null for other values.
  static const RecordType* NestedRecord() {
    if constexpr (Record<T>) return &RecordType::Of<T>();
    else return nullptr;
  }

private:
  template <typename I> static void PrintInteger(I value, FieldPrinter& out) {
    if constexpr (std::is_signed_v<I>) out.Integer(int64_t(value));
    else out.Unsigned(uint64_t(value));
  }
};

template <typename T> struct FieldTraits<Ref<T>> {
  static void Copy(const Ref<T>& from, Ref<T>& to, const CloneMap& map) {
    to = Ref<T>::FromId(map.Remap(from.Id()));
  }
  static void Print(const Ref<T>& value, FieldPrinter& out) {
    if (value.Id().IsNull()) {
      out.Null();
    } else if (!value) {
      out.String("<destroyed>");
    } else {
      out.BeginObject();
      out.Key("ref");
      out.Unsigned(value.Id().index);
      out.EndObject();
    }
  }
  static void Load(const DataValue& in, Ref<T>& value, FieldReader& r) {
    ObjectId id;
    if (r.ReadReference(in, Kind(), id)) value = Ref<T>::FromId(id);
  }

private:
  static ReferenceKind Kind() {
    if constexpr (std::is_same_v<T, GameObject> || std::is_same_v<T, Object>) {
      return {[] { return std::string("GameObject"); }, true, nullptr};
    } else {
      // A compile error here ("incomplete type") means the .cpp that registers the component does
      // not include the header of T: include it there.
      return {[] {
                if constexpr (requires { T::StaticType(); }) return T::StaticType().name;
                else return TypeDisplayName(typeid(T));
              },
              false, [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; }};
    }
  }
};

template <typename T> struct FieldTraits<std::vector<T>> {
  static void Copy(const std::vector<T>& from, std::vector<T>& to, const CloneMap& map) {
    to.resize(from.size());
    for (size_t i = 0; i < from.size(); ++i) {
      if constexpr (std::is_same_v<T, bool>) {
        to[i] = from[i];
      } else {
        FieldTraits<T>::Copy(from[i], to[i], map);
      }
    }
  }
  static void Print(const std::vector<T>& value, FieldPrinter& out) {
    out.BeginArray();
    for (const T& v : value) FieldTraits<T>::Print(v, out);
    out.EndArray();
  }
  /// A data file gives the whole array; every element starts from its type's defaults.
  static void Load(const DataValue& in, std::vector<T>& value, FieldReader& r) {
    size_t count = 0;
    if (!r.ReadArray(in, count)) return;
    std::vector<T> loaded;
    loaded.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      FieldReader::At at(r, i);
      T element{};
      FieldTraits<T>::Load(r.Element(in, i), element, r);
      loaded.push_back(std::move(element));
    }
    value = std::move(loaded);
  }
  static const RecordType* NestedRecord() {
    if constexpr (requires { FieldTraits<T>::NestedRecord(); }) return FieldTraits<T>::NestedRecord();
    else return nullptr;
  }
};

/// Shared assets and records: a clone shares the same one (never copies it). Data files name them.
/// A field of a mutable record (std::shared_ptr<T>, T not const) is allowed for records only.
template <typename T> struct FieldTraits<std::shared_ptr<T>> {
  using Plain = std::remove_const_t<T>;

  static void Copy(const std::shared_ptr<T>& from, std::shared_ptr<T>& to, const CloneMap&) { to = from; }
  static void Print(const std::shared_ptr<T>& value, FieldPrinter& out) {
    if (!value) {
      out.Null();
      return;
    }
    std::string name = Assets::NameOf<Plain>(value.get());
    out.String(name.empty() ? "<shared>" : name);
  }
  static void Load(const DataValue& in, std::shared_ptr<T>& value, FieldReader& r) {
    if constexpr (!std::is_const_v<T> && !Record<Plain>) {
      const std::string type = TypeDisplayName(typeid(Plain));
      r.Problem("a shared " + type + " is read-only: declare the field as std::shared_ptr<const " + type + ">");
    } else {
      static const SharedKind kind{
          std::type_index(typeid(Plain)),
          [] {
            if constexpr (Record<Plain>) return RecordType::Of<Plain>().name;
            else return TypeDisplayName(typeid(Plain));
          },
          [](std::string_view name) -> std::shared_ptr<const void> { return Assets::Find<Plain>(name); },
          &Assets::Names<Plain>};
      std::shared_ptr<const void> found;
      if (!r.ReadShared(in, kind, found)) return;
      auto typed = std::static_pointer_cast<const Plain>(found);
      // Mutable records are created by the data layer as non-const objects; only the registry
      // stores them as const.
      if constexpr (std::is_const_v<T>) value = std::move(typed);
      else value = std::const_pointer_cast<Plain>(std::move(typed));
    }
  }
};

/// A short array of numbers (vectors, colours, keyframes).
inline void PrintNumbers(FieldPrinter& out, std::initializer_list<float> numbers) {
  out.BeginArray();
  for (float n : numbers) out.Number(double(n));
  out.EndArray();
}

template <> struct FieldTraits<Vec2> {
  static void Copy(const Vec2& f, Vec2& t, const CloneMap&) { t = f; }
  static void Print(const Vec2& v, FieldPrinter& out) { PrintNumbers(out, {v.x, v.y}); }
  static void Load(const DataValue& in, Vec2& v, FieldReader& r) { r.Read(in, v); }
};
template <> struct FieldTraits<Vec3> {
  static void Copy(const Vec3& f, Vec3& t, const CloneMap&) { t = f; }
  static void Print(const Vec3& v, FieldPrinter& out) { PrintNumbers(out, {v.x, v.y, v.z}); }
  static void Load(const DataValue& in, Vec3& v, FieldReader& r) { r.Read(in, v); }
};
template <> struct FieldTraits<Quat> {
  static void Copy(const Quat& f, Quat& t, const CloneMap&) { t = f; }
  static void Print(const Quat& q, FieldPrinter& out) {
    Vec3 e = q.EulerAngles();
    PrintNumbers(out, {e.x, e.y, e.z});
  }
  static void Load(const DataValue& in, Quat& q, FieldReader& r) { r.Read(in, q); }
};
template <> struct FieldTraits<Color> {
  static void Copy(const Color& f, Color& t, const CloneMap&) { t = f; }
  static void Print(const Color& c, FieldPrinter& out) { PrintNumbers(out, {c.r, c.g, c.b, c.a}); }
  static void Load(const DataValue& in, Color& c, FieldReader& r) { r.Read(in, c); }
};
template <> struct FieldTraits<Curve> {
  static void Copy(const Curve& f, Curve& t, const CloneMap&) { t = f; }
  static void Print(const Curve& c, FieldPrinter& out) {
    out.BeginArray();
    for (const Keyframe& k : c.keys()) PrintNumbers(out, {k.time, k.value, k.inTangent, k.outTangent});
    out.EndArray();
  }
  static void Load(const DataValue& in, Curve& c, FieldReader& r) { r.Read(in, c); }
};

} // namespace tf
