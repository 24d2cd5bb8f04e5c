#pragma once
// The valid values of a field beyond its range of numbers (field_range.h), declared beside the
// field itself and checked when a data file sets it: a value that loads but cannot be played with
// is a problem of the file, "FILE: PATH: expected …, got …", not a hang of the game.
//
//   f.Field("sortingLayer", &Sprite::sortingLayer, SortingLayers::NameCheck());
//   f.Field("size", &BackgroundManagement::size, Check<Vec2>([](Vec2 s) { return s.y > 0; }, "…"));
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>

#include <fmt/core.h>  // fmt::format of numbers; no formatter of other types is needed here

namespace tf {

struct FieldCheck {
  /// True when the field's value (the address of a T) is valid.
  std::function<bool(const void* value)> ok;
  /// What a valid value is, for "expected …": "a number from 1 to 100". A function, for lists
  /// that may change after start-up (the sorting layers).
  std::function<std::string()> expectation;
};

/// Any test on a T with its expectation.
template <typename T, typename Test>
std::shared_ptr<const FieldCheck> Check(Test test, std::string expectation) {
  return std::make_shared<const FieldCheck>(
      FieldCheck{[test](const void* v) { return test(*static_cast<const T*>(v)); }, [expectation] { return expectation; }});
}

/// The text of a rule that `low` (field `lowName`) is at most `high`: empty when it holds.
template <typename T>
std::string Ordered(std::string_view lowName, T low, std::string_view highName, T high) {
  if (low <= high) return {};
  return fmt::format("expected {} at most {}, got {} = {} and {} = {}", lowName, highName, lowName, low, highName, high);
}

} // namespace tf
