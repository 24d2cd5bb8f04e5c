#pragma once
// Run-time type record of a component class: its name (as written in data files), a factory, and
// the one declaration of its fields and operations. That declaration serves loading from data
// files, remapping references when an object is cloned, and printing an object for debugging.
//
// A component declares itself with TF_COMPONENT in the class and TF_REGISTER_COMPONENT in its .cpp:
//
//   class Enemy : public Component {
//     TF_COMPONENT(Enemy)
//   public:
//     template <class F> static void Fields(F& f) {
//       f.Field("maxSpeed", &Enemy::maxSpeed).Range(0, 30);  // units/s (field_range.h)
//       f.Method("Die", &Enemy::Die);        // callable by name: buttons, Invoke("Die", 2)
//     }
//     float maxSpeed = 3;                    // the constructor default is the data default
//   };
//
// A derived component calls its base's Fields first: `Enemy::Fields(f); f.Field(...)`.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>  // the name of Print's result only

#include "runtime/core/field_check.h"
#include "runtime/core/field_range.h"
#include "runtime/core/field_traits.h"
#include "runtime/core/value_ops.h"

namespace tf {

class Component;

struct FieldInfo {
  std::string name;
  const ValueOps* ops = nullptr;
  /// Address of the field inside a component of the owning type.
  std::function<void*(Component&)> address;
  /// Extra per-field data for tools, owned by the registration, may be null. (Loading needs none:
  /// enumeration names come from TF_ENUM_NAMES, record fields from the record's own list.)
  std::shared_ptr<const void> extra;
  /// The field's valid values beyond its range, checked when a data file sets it; null: none.
  std::shared_ptr<const FieldCheck> check;
  /// The numbers a data file may set it to (ops->holdsNumbers); its kind's default unless declared.
  FieldRange range;
};

/// A rule over several fields of one component ("minSpeed at most maxSpeed"), checked once a data
/// file has set the component's fields: an empty text when it holds, else "expected …, got …".
struct RuleInfo {
  std::function<std::string(const Component&)> check;
};

struct MethodInfo {
  std::string name;
  bool takesInt = false;
  std::function<void(Component&, int)> call;
};

/// The per-frame calls a component class may use (ComponentType::phases).
enum ComponentPhase : uint8_t {
  kFixedUpdatePhase = 1,
  kUpdatePhase = 2,
  kLateUpdatePhase = 4,
  kEveryPhase = 7,
};

class ComponentType {
public:
  std::string name;
  /// The phases the class overrides (TF_REGISTER_COMPONENT works them out); the engine calls a
  /// component only in those, and lists one that has none in no frame pass at all.
  uint8_t phases = kEveryPhase;
  /// The class the record was made for, or null. A subclass that does not declare itself
  /// (inheriting its base's Type()) is then told apart from the base and called in every phase.
  const std::type_info* cppClass = nullptr;
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::vector<MethodInfo> methods;
  std::vector<RuleInfo> rules;

  const FieldInfo* FindField(std::string_view fieldName) const;
  const MethodInfo* FindMethod(std::string_view methodName) const;

  /// Copies every declared field of `from` into `to` (same type), remapping references.
  void CopyFields(const Component& from, Component& to, const CloneMap& map) const;
  /// Every declared field by name, as an object, to `out`.
  void Print(const Component& component, FieldPrinter& out) const;
  /// The same as JSON (the caller includes the JSON library), for debugging and tests.
  nlohmann::json Print(const Component& component) const;

  template <typename C> static ComponentType Make(std::string name);
};

/// Every registered component type by name (filled at start-up by TF_REGISTER_COMPONENT).
class ComponentRegistry {
public:
  static bool Add(const ComponentType* type);
  static const ComponentType* Find(std::string_view name);
  static const std::map<std::string, const ComponentType*, std::less<>>& All();
};

/// The builder passed to a component's `Fields` function.
template <typename C> class FieldList {
public:
  explicit FieldList(ComponentType& type) : type_(type) {}

  /// A field; `.Range(lo, hi)` may follow (field_range.h), else its kind's default range holds.
  template <typename B, typename T>
    requires std::is_base_of_v<B, C>
  DeclaredField<T> Field(std::string name, T B::*member, std::shared_ptr<const void> extra = nullptr) {
    type_.fields.push_back(FieldInfo{std::move(name), &ValueOps::Of<T>(),
                                     [member](Component& c) -> void* { return &(static_cast<C&>(c).*member); },
                                     std::move(extra), nullptr, DefaultRange<T>()});
    return DeclaredField<T>(type_.fields.back().range);
  }
  /// A field with its valid values beyond a range (field_check.h).
  template <typename B, typename T>
    requires std::is_base_of_v<B, C>
  DeclaredField<T> Field(std::string name, T B::*member, std::shared_ptr<const FieldCheck> check) {
    Field(std::move(name), member);
    type_.fields.back().check = std::move(check);
    return DeclaredField<T>(type_.fields.back().range);
  }

  /// A rule over several fields (field_check.h: Ordered).
  template <typename B>
    requires std::is_base_of_v<B, C>
  FieldList& Rule(std::function<std::string(const B&)> check) {
    type_.rules.push_back(RuleInfo{[check](const Component& c) { return check(static_cast<const C&>(c)); }});
    return *this;
  }

  template <typename B>
    requires std::is_base_of_v<B, C>
  FieldList& Method(std::string name, void (B::*method)()) {
    type_.methods.push_back(MethodInfo{std::move(name), false, [method](Component& c, int) { (static_cast<C&>(c).*method)(); }});
    return *this;
  }

  template <typename B>
    requires std::is_base_of_v<B, C>
  FieldList& Method(std::string name, void (B::*method)(int)) {
    type_.methods.push_back(MethodInfo{std::move(name), true, [method](Component& c, int v) { (static_cast<C&>(c).*method)(v); }});
    return *this;
  }

private:
  ComponentType& type_;
};

template <typename C> ComponentType ComponentType::Make(std::string name) {
  ComponentType type;
  type.name = std::move(name);
  if constexpr (!std::is_abstract_v<C>) type.create = [] { return std::unique_ptr<Component>(new C()); };
  FieldList<C> list(type);
  if constexpr (requires { C::Fields(list); }) C::Fields(list);
  return type;
}

} // namespace tf

/// In the class body of a component: declares its type record.
#define TF_COMPONENT(Class)                                                                        \
public:                                                                                            \
  static const ::tf::ComponentType& StaticType();                                                  \
  const ::tf::ComponentType& Type() const override { return StaticType(); }                        \
                                                                                                   \
private:

/// 0 when `Class` inherits Component's own (empty) `phase`, else `bit`; inside a member of Class,
/// so that a private override counts.
#define TF_COMPONENT_PHASE(Class, phase, bit)                                                      \
  (std::is_same_v<decltype(&Class::phase), void (::tf::Component::*)()> ? 0 : (bit))

/// In the component's .cpp: builds its type record and registers it by name.
#define TF_REGISTER_COMPONENT(Class)                                                               \
  const ::tf::ComponentType& Class::StaticType() {                                                 \
    static const ::tf::ComponentType type = [] {                                                   \
      ::tf::ComponentType made = ::tf::ComponentType::Make<Class>(#Class);                         \
      made.phases = uint8_t(TF_COMPONENT_PHASE(Class, FixedUpdate, ::tf::kFixedUpdatePhase) |      \
                            TF_COMPONENT_PHASE(Class, Update, ::tf::kUpdatePhase) |                \
                            TF_COMPONENT_PHASE(Class, LateUpdate, ::tf::kLateUpdatePhase));        \
      made.cppClass = &typeid(Class);                                                              \
      return made;                                                                                 \
    }();                                                                                           \
    return type;                                                                                   \
  }                                                                                                \
  [[maybe_unused]] static const bool tf_registered_##Class = ::tf::ComponentRegistry::Add(&Class::StaticType());
