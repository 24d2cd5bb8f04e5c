#pragma once
// Plain data records (not components) that declare their fields the same way components do, so that
// they load from data files, print, and remap their references when an object that holds them is
// cloned:
//
//   struct BulletLevel {                                   // embedded by value in components
//     template <class F> static void Fields(F& f) {
//       f.Field("bulletTemplate", &BulletLevel::bulletTemplate);
//       f.Field("amount", &BulletLevel::amount).Range(0, 100);  // field_range.h
//     }
//     Ref<GameObject> bulletTemplate;
//     int32_t amount = 1;                                  // member initialisers are the defaults
//   };
//
// A record that data files define by name (assets/records/<name>.json) and components share
// (std::shared_ptr<const T> fields) is also registered in a .cpp, with the record bases it may be
// referred to by:
//
//   TF_REGISTER_RECORD(BossMovement)
//   TF_REGISTER_RECORD(ShelterAttack, SpecialAttack)      // found by fields of either type
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the name of Print's result only

#include "runtime/core/field_check.h"
#include "runtime/core/field_range.h"
#include "runtime/core/type_name.h"
#include "runtime/core/value_ops.h"

namespace tf {

struct RecordField {
  std::string name;
  const ValueOps* ops = nullptr;
  /// Address of the field inside a record of the owning type.
  std::function<void*(void*)> address;
  /// The field's valid values beyond its range, checked when a data file sets it; null: none.
  std::shared_ptr<const FieldCheck> check;
  /// The numbers a data file may set it to (ops->holdsNumbers); its kind's default unless declared.
  FieldRange range;
};

/// The field list of one record type.
struct RecordType {
  std::string name;  // the class name without namespaces, as data files write it ("BulletLevel")
  std::vector<RecordField> fields;

  const RecordField* FindField(std::string_view fieldName) const;
  /// Copies every declared field of `from` into `to` (both of this type), remapping references.
  void CopyFields(const void* from, void* to, const CloneMap& map) const;
  /// Every declared field by name, as an object, to `out`.
  void Print(const void* record, FieldPrinter& out) const;
  /// The same as JSON (print_json.h has the JSON library), for debugging and tests.
  nlohmann::json Print(const void* record) const;

  template <typename R> static const RecordType& Of();
};

/// The builder passed to a record's `Fields` function.
template <typename R> class RecordFieldList {
public:
  explicit RecordFieldList(RecordType& type) : type_(type) {}

  template <typename B, typename T>
    requires std::is_base_of_v<B, R>
  DeclaredField<T> Field(std::string name, T B::*member, std::shared_ptr<const FieldCheck> check = nullptr) {
    type_.fields.push_back(RecordField{std::move(name), &ValueOps::Of<T>(),
                                       [member](void* r) -> void* { return &(static_cast<R*>(r)->*member); },
                                       std::move(check), DefaultRange<T>()});
    return DeclaredField<T>(type_.fields.back().range);
  }

private:
  RecordType& type_;
};

/// A class with a static `Fields` list (components excepted, they are never held by value).
template <typename T>
concept Record = std::is_class_v<T> && requires(RecordFieldList<T>& f) { T::Fields(f); };

template <typename R> const RecordType& RecordType::Of() {
  static const RecordType type = [] {
    RecordType t;
    t.name = TypeDisplayName(typeid(R));
    RecordFieldList<R> list(t);
    R::Fields(list);
    return t;
  }();
  return type;
}

/// A record type that data files create by name.
struct RecordKind {
  const RecordType* type = nullptr;
  /// A new record with its defaults; the pointer is the record itself (as void).
  std::shared_ptr<void> (*create)() = nullptr;
  /// The record seen as each type it may be referred to by (itself first, then its bases): adjusts
  /// the pointer to that base, and registers the record under that type in Assets.
  struct View {
    std::type_index type;
    std::shared_ptr<const void> (*as)(const std::shared_ptr<void>& record);
    void (*publish)(const std::string& name, const std::shared_ptr<void>& record);
  };
  std::vector<View> views;

  template <typename R, typename... Bases> static RecordKind Make();
};

class RecordRegistry {
public:
  static bool Add(RecordKind kind);
  static const RecordKind* Find(std::string_view name);
  static const std::map<std::string, RecordKind, std::less<>>& All();
};

} // namespace tf

// The view helpers need Assets; kept out of the way of the declarations above.
#include "runtime/core/assets.h"

namespace tf {

template <typename R, typename B> RecordKind::View RecordViewAs() {
  return RecordKind::View{
      std::type_index(typeid(B)),
      [](const std::shared_ptr<void>& p) -> std::shared_ptr<const void> {
        return std::shared_ptr<const B>(std::static_pointer_cast<R>(p));
      },
      [](const std::string& name, const std::shared_ptr<void>& p) {
        Assets::Add<B>(name, std::shared_ptr<const B>(std::static_pointer_cast<R>(p)));
      }};
}

template <typename R, typename... Bases> RecordKind RecordKind::Make() {
  static_assert((std::is_base_of_v<Bases, R> && ...), "TF_REGISTER_RECORD: each base must be a base class of the record");
  RecordKind kind;
  kind.type = &RecordType::Of<R>();
  if constexpr (!std::is_abstract_v<R>) kind.create = [] { return std::static_pointer_cast<void>(std::make_shared<R>()); };
  kind.views = {RecordViewAs<R, R>(), RecordViewAs<R, Bases>()...};
  return kind;
}

} // namespace tf

/// In a .cpp: lets data files define records of this type by name; optional record bases follow.
#define TF_REGISTER_RECORD(Class, ...)                                                             \
  [[maybe_unused]] static const bool tf_record_registered_##Class =                               \
      ::tf::RecordRegistry::Add(::tf::RecordKind::Make<Class __VA_OPT__(, ) __VA_ARGS__>());
