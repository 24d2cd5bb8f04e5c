#pragma once
// Type-erased operations on one field's value, one table per value type, built from that type's
// FieldTraits (field_traits.h): copy (with reference remapping) when an object is cloned, print for
// debugging, load from a data file.
#include <typeinfo>

#include "runtime/core/field_printer.h"
#include "runtime/core/field_range.h"
#include "runtime/core/field_reader.h"

namespace tf {

struct CloneMap;
struct RecordType;
template <typename T> struct FieldTraits;

struct ValueOps {
  void (*copy)(const void* from, void* to, const CloneMap& map);
  void (*print)(const void* value, FieldPrinter& out);
  /// Sets the value from a data file; problems go to the reader, the value is then left as it was.
  void (*load)(const DataValue& in, void* value, FieldReader& reader);
  /// Identifies the C++ value type.
  const std::type_info& type;
  /// Whether the value holds numbers that a data file sets (field_range.h): those a range governs.
  bool holdsNumbers;
  /// The record type the value holds by value (a record, or a list of them), else null: its own
  /// fields, for tools that walk every field.
  const RecordType* (*record)();

  template <typename T> static const ValueOps& Of() {
    static const ValueOps ops{
        [](const void* f, void* t, const CloneMap& m) { FieldTraits<T>::Copy(*static_cast<const T*>(f), *static_cast<T*>(t), m); },
        [](const void* v, FieldPrinter& out) { FieldTraits<T>::Print(*static_cast<const T*>(v), out); },
        [](const DataValue& in, void* v, FieldReader& r) { FieldTraits<T>::Load(in, *static_cast<T*>(v), r); },
        typeid(T), HoldsNumbers<T>, [] {
          if constexpr (requires { FieldTraits<T>::NestedRecord(); }) return FieldTraits<T>::NestedRecord();
          else return static_cast<const RecordType*>(nullptr);
        }};
    return ops;
  }
};

} // namespace tf
