#pragma once
// Enumerations by name: an enum's names are declared once, next to it, and serve loading from data
// files ("Update"), printing and messages.
//
//   TF_ENUM(Phase, Descent, Cruise, Leave)          // defines enum class Phase { Descent, Cruise, Leave }
//
//   enum class UpdateMethod : int32_t { Update = 0, FixedUpdate = 1, LateUpdate = 2 };
//   TF_ENUM_NAMES(UpdateMethod, Update, FixedUpdate, LateUpdate)   // names of an existing enum
//
// Both go at namespace scope, in the enum's namespace (for an enum nested in a class, write
// TF_ENUM_NAMES(Boss::Phase, ...) after the class). Up to 256 names.
#include <concepts>
#include <cstdint>
#include <optional>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

namespace tf {

struct EnumNameList {
  std::string_view typeName;
  std::vector<std::pair<int64_t, std::string_view>> entries;  // value, name; in declaration order

  /// The name of `value`, or empty when it has none.
  std::string_view NameOf(int64_t value) const {
    for (const auto& [v, n] : entries)
      if (v == value) return n;
    return {};
  }
  std::optional<int64_t> ValueOf(std::string_view name) const {
    for (const auto& [v, n] : entries)
      if (n == name) return v;
    return std::nullopt;
  }
};

/// An enum whose names are declared with TF_ENUM or TF_ENUM_NAMES (found by argument-dependent
/// lookup of the function the macros define).
template <typename E>
concept NamedEnum = std::is_enum_v<E> && requires(E e) {
  { TfEnumNames(e) } -> std::same_as<const EnumNameList&>;
};

template <NamedEnum E> std::string_view EnumName(E value) {
  return TfEnumNames(value).NameOf(static_cast<int64_t>(value));
}
template <NamedEnum E> std::optional<E> EnumFromName(std::string_view name) {
  auto v = TfEnumNames(E{}).ValueOf(name);
  return v ? std::optional<E>(static_cast<E>(*v)) : std::nullopt;
}

} // namespace tf

// Preprocessor iteration (C++20 __VA_OPT__): TF_ENUM_ENTRIES_(E, a, b) -> {E::a, "a"}, {E::b, "b"},
#define TF_PP_PARENS_ ()
#define TF_PP_EXPAND_(...) TF_PP_EXPAND3_(TF_PP_EXPAND3_(TF_PP_EXPAND3_(TF_PP_EXPAND3_(__VA_ARGS__))))
#define TF_PP_EXPAND3_(...) TF_PP_EXPAND2_(TF_PP_EXPAND2_(TF_PP_EXPAND2_(TF_PP_EXPAND2_(__VA_ARGS__))))
#define TF_PP_EXPAND2_(...) TF_PP_EXPAND1_(TF_PP_EXPAND1_(TF_PP_EXPAND1_(TF_PP_EXPAND1_(__VA_ARGS__))))
#define TF_PP_EXPAND1_(...) __VA_ARGS__
#define TF_ENUM_ENTRIES_(Enum, ...) __VA_OPT__(TF_PP_EXPAND_(TF_ENUM_ENTRY_(Enum, __VA_ARGS__)))
#define TF_ENUM_ENTRY_(Enum, name, ...)                                                            \
  {static_cast<int64_t>(Enum::name), #name},                                                       \
  __VA_OPT__(TF_ENUM_ENTRY_AGAIN_ TF_PP_PARENS_(Enum, __VA_ARGS__))
#define TF_ENUM_ENTRY_AGAIN_() TF_ENUM_ENTRY_

/// Declares the names of an existing enum.
#define TF_ENUM_NAMES(Enum, ...)                                                                   \
  inline const ::tf::EnumNameList& TfEnumNames(Enum) {                                             \
    static const ::tf::EnumNameList list{#Enum, {TF_ENUM_ENTRIES_(Enum, __VA_ARGS__)}};            \
    return list;                                                                                   \
  }

/// Defines `enum class Enum { names... }` (values 0, 1, 2, …) and declares its names.
#define TF_ENUM(Enum, ...)                                                                         \
  enum class Enum { __VA_ARGS__ };                                                                 \
  TF_ENUM_NAMES(Enum, __VA_ARGS__)
