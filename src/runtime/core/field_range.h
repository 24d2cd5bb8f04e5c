#pragma once
// The range of the numbers a field may hold, declared with the field and held to whenever a data
// file sets it: a count of 10^6 gems or a tile 10^-30 units high loads, but hangs the game or
// exhausts its memory, so it is refused with the file, the path, the value and the range.
//
//   f.Field("count", &GemsAnimation::count).Range(0, 50);
//
// A range holds for every number of the value: the number itself, each coordinate of a vector,
// each degree of a rotation, each number of a curve's keys, each element of a list (colours keep
// their channels from 0 to 1 and take no range). A field that
// writes none gets its kind's default (DefaultRange), so every number a file can set has one.
// Kept free of fmt and of the JSON library: the data layer forms the messages.
#include <cstdint>
#include <limits>
#include <type_traits>
#include <vector>

namespace tf {

struct Vec2;
struct Vec3;
struct Quat;
class Curve;

/// A closed range of finite numbers, lo <= hi.
struct FieldRange {
  double lo = 0;
  double hi = 0;

  constexpr bool Contains(double v) const { return v >= lo && v <= hi; }  // false for NaN
  constexpr bool operator==(const FieldRange&) const = default;
};

/// The default of a number a field writes no range for: far beyond any distance, speed, time or
/// amount the game plays with (its levels are a few thousand units long), yet small enough that
/// arithmetic on it stays finite and exact enough in a float.
inline constexpr FieldRange kDefaultNumberRange{-1e5, 1e5};

/// Whether a value of type T holds numbers that a data file sets and a range governs. Bools, text,
/// enumerations and references hold none; a record's numbers are its own fields; a colour's
/// channels are always from 0 to 1, which the reader holds them to.
template <typename T> struct HoldsNumbersOf : std::bool_constant<std::is_arithmetic_v<T> && !std::is_same_v<T, bool>> {};
template <> struct HoldsNumbersOf<Vec2> : std::true_type {};
template <> struct HoldsNumbersOf<Vec3> : std::true_type {};
template <> struct HoldsNumbersOf<Quat> : std::true_type {};
template <> struct HoldsNumbersOf<Curve> : std::true_type {};
template <typename T> struct HoldsNumbersOf<std::vector<T>> : HoldsNumbersOf<T> {};
template <typename T> inline constexpr bool HoldsNumbers = HoldsNumbersOf<T>::value;

namespace detail {
template <typename T> struct ElementOf {
  using type = T;
};
template <typename T> struct ElementOf<std::vector<T>> : ElementOf<T> {};
} // namespace detail

/// The range a field of type T has when it writes none: its kind's default, within what the type
/// can hold (an uint8_t from 0 to 255). Empty-looking {0, 0} for values that hold no numbers.
template <typename T> constexpr FieldRange DefaultRange() {
  using E = typename detail::ElementOf<T>::type;
  if constexpr (!HoldsNumbers<T>) {
    return {};
  } else if constexpr (std::is_integral_v<E>) {
    const double lo = double(std::numeric_limits<E>::lowest()), hi = double(std::numeric_limits<E>::max());
    return {lo > kDefaultNumberRange.lo ? lo : kDefaultNumberRange.lo, hi < kDefaultNumberRange.hi ? hi : kDefaultNumberRange.hi};
  } else {
    return kDefaultNumberRange;
  }
}

/// What a field list's `Field` returns: the declaration goes on with the field's range. Only a
/// field that holds numbers has one; both ends are finite and lo <= hi
/// (tests/data_files/field_ranges_test.cpp checks every registered field, and that each default
/// value lies inside).
template <typename T> class DeclaredField {
public:
  explicit DeclaredField(FieldRange& range) : range_(range) {}

  DeclaredField& Range(double lo, double hi)
    requires HoldsNumbers<T>
  {
    range_ = {lo, hi};
    return *this;
  }
  DeclaredField& Range(FieldRange range)
    requires HoldsNumbers<T>
  {
    range_ = range;
    return *this;
  }

private:
  FieldRange& range_;  // in the type's field list, which grows only by the next declaration
};

} // namespace tf
