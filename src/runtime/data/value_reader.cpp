// ValueReader, part 1: paths and problems, leaf values (numbers, text, vectors, colours, curves,
// enumerations) and the fields of components and records. Part 2, references to objects,
// templates and named entries: value_reader_references.cpp; part 3, calls of component operations
// (what buttons are bound to): call_binding.cpp.
#include "runtime/data/value_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>
#include <utility>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/game_object.h"
#include "runtime/data/json_file.h"
#include "runtime/data/suggest.h"

namespace tf {
namespace {

// The lambdas capture nothing and reach the word through the static, which exists once per T. The
// first call for a T therefore fixes its name: a second call for the same T with another word
// would still give the first.
template <typename T> SharedKind NamedValueKind(const char* what) {
  static const char* const name = what;
  return SharedKind{std::type_index(typeid(T)), [] { return std::string(name); },
                    [](std::string_view n) -> std::shared_ptr<const void> { return Assets::Find<T>(n); },
                    &Assets::Names<T>};
}

const SharedKind& ColorKind() {
  static const SharedKind kind = NamedValueKind<Color>("colour");
  return kind;
}
const SharedKind& CurveKind() {
  static const SharedKind kind = NamedValueKind<Curve>("curve");
  return kind;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#rrggbb" or "#rrggbbaa".
std::optional<Color> ParseHexColor(std::string_view text) {
  // The caller has already seen the '#'. These two lengths leave an even number of digits behind
  // it, so text[i + 1] below stays inside the text. "#ff8000" gives 1, 128/255 (about 0.502) and
  // 0, and alpha keeps its preset 1.
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

} // namespace

ValueReader::ValueReader(std::string file, DataProblems& problems, const LibraryScope* library)
    : file_(std::move(file)), problems_(problems), library_(library) {}

std::string ValueReader::Path() const {
  std::string path;
  for (const std::string& s : segments_) path += "/" + s;
  return path;
}

void ValueReader::Expected(std::string_view what, const DataValue& got) {
  Problem(fmt::format("expected {}, got {}", what, ShortJson(got)));
}

// problemCount_ is kept apart from the size of problems_, which belongs to the caller and may hold
// entries from elsewhere. ReadComponent and LoadFieldValue compare it before and after a load to
// learn whether that load failed, so a problem must be noted through here.
void ValueReader::Problem(std::string_view message) {
  problems_.push_back({file_, Path(), std::string(message)});
  ++problemCount_;
}

void ValueReader::UnknownKey(std::string_view what, std::string_view key, const std::vector<std::string>& known) {
  At at(*this, key);
  Problem(fmt::format("expected {}, got {}{}", what, ShortJson(DataValue(key)), SuggestName(key, known)));
}

bool ValueReader::ReadArray(const DataValue& in, size_t& count) {
  if (!in.is_array()) {
    Expected("an array", in);
    return false;
  }
  count = in.size();
  return true;
}

// The const operator[] checks no bounds, so index must be below the count that ReadArray gave.
const DataValue& ValueReader::Element(const DataValue& in, size_t index) { return in[index]; }

void ValueReader::Enter(std::string_view key) { segments_.push_back(JsonPointerSegment(key)); }
void ValueReader::Enter(size_t index) { segments_.push_back(std::to_string(index)); }
void ValueReader::Leave() {
  if (!segments_.empty()) segments_.pop_back();
}

// ---------------------------------------------------------------- numbers, text, vectors

void ValueReader::Read(const DataValue& in, bool& out) {
  if (in.is_boolean()) out = in.get<bool>();
  else Expected("true or false", in);
}

void ValueReader::Read(const DataValue& in, std::string& out) {
  if (in.is_string()) out = in.get<std::string>();
  else Expected("a string", in);
}

FieldRange ValueReader::NumberRange(double typeLo, double typeHi) const {
  if (!range_) return {typeLo, typeHi};
  return {std::max(typeLo, range_->lo), std::min(typeHi, range_->hi)};
}

bool ValueReader::ReadInteger(const DataValue& in, int64_t min, int64_t max, int64_t& out) {
  std::optional<long double> value;
  // Unsigned is tested first because is_number_integer is true for unsigned numbers too; a value
  // above INT64_MAX read as int64_t would turn negative and could pass the range test.
  if (in.is_number_unsigned()) value = static_cast<long double>(in.get<uint64_t>());
  else if (in.is_number_integer()) value = static_cast<long double>(in.get<int64_t>());
  else if (in.is_number_float() && std::trunc(in.get<double>()) == in.get<double>()) value = in.get<double>();
  if (!value) {
    Expected("an integer", in);
    return false;
  }
  if (range_) {  // a field's range narrows the type's, to whole numbers inside it
    // Rounding inwards keeps the limits whole: 0.5 to 9.7 over a type of 0 to 255 becomes 1 to 9.
    // A range without a whole number, such as 0.2 to 0.8, becomes 1 to 0 and refuses whatever
    // comes.
    min = std::max(min, static_cast<int64_t>(std::ceil(std::max(range_->lo, double(min)))));
    max = std::min(max, static_cast<int64_t>(std::floor(std::min(range_->hi, double(max)))));
  }
  if (*value < static_cast<long double>(min) || *value > static_cast<long double>(max)) {
    Expected(fmt::format("an integer from {} to {}", min, max), in);
    return false;
  }
  out = static_cast<int64_t>(*value);
  return true;
}

bool ValueReader::ReadNumber(const DataValue& in, double min, double max, double& out) {
  if (!in.is_number()) {
    Expected("a number", in);
    return false;
  }
  const FieldRange range = NumberRange(min, max);
  double v = in.get<double>();
  if (!range.Contains(v)) {
    Expected(fmt::format("a number from {:g} to {:g}", range.lo, range.hi), in);
    return false;
  }
  out = v;
  return true;
}

// Two passes: the first settles the shape without noting a problem or touching out, the second
// checks ranges. out needs room for maxCount floats; entries past the array's length keep what the
// caller put there, which is how a default alpha survives.
ValueReader::NumbersRead ValueReader::ReadNumbers(const DataValue& in, size_t minCount, size_t maxCount, float* out) {
  if (!in.is_array() || in.size() < minCount || in.size() > maxCount) return NumbersRead::kWrongShape;
  // The test is a negated <= so that NaN fails as well; 1e39, fine as a double, is refused because
  // a float can't hold it.
  for (size_t i = 0; i < in.size(); ++i)
    if (!in[i].is_number() || !(std::fabs(in[i].get<double>()) <= FLT_MAX)) return NumbersRead::kWrongShape;
  // The shape is right: each number is held to the field's range, and named where it is outside.
  const FieldRange range = NumberRange(-FLT_MAX, FLT_MAX);
  NumbersRead result = NumbersRead::kRead;
  for (size_t i = 0; i < in.size(); ++i) {
    const double v = in[i].get<double>();
    // Carries on after a bad number so that each one is noted at its own index. out is filled even
    // then, so callers use it only on kRead.
    if (!range.Contains(v)) {
      At at(*this, i);
      Expected(fmt::format("a number from {:g} to {:g}", range.lo, range.hi), in[i]);
      result = NumbersRead::kOutOfRange;
    }
    out[i] = float(v);
  }
  return result;
}

void ValueReader::Read(const DataValue& in, Vec2& out) {
  float v[2];
  // kOutOfRange stays silent because ReadNumbers has already noted the elements; the Vec3 and Quat
  // readers do the same.
  switch (ReadNumbers(in, 2, 2, v)) {
    case NumbersRead::kRead: out = {v[0], v[1]}; break;
    case NumbersRead::kWrongShape: Expected("[x, y] (two numbers)", in); break;
    case NumbersRead::kOutOfRange: break;
  }
}

void ValueReader::Read(const DataValue& in, Vec3& out) {
  float v[3];
  if (NumbersRead read = ReadNumbers(in, 2, 3, v); read != NumbersRead::kRead) {
    if (read == NumbersRead::kWrongShape) Expected("[x, y] or [x, y, z] (numbers)", in);
    return;
  }
  out.x = v[0];
  out.y = v[1];
  if (in.size() == 3) out.z = v[2];  // [x, y] keeps z (0 for positions, 1 for scales)
}

void ValueReader::Read(const DataValue& in, Quat& out) {
  float v[3];
  if (in.is_number()) {
    double degrees = 0;
    if (ReadNumber(in, -FLT_MAX, FLT_MAX, degrees)) out = Quat::FromZ(float(degrees));
    return;
  }
  switch (ReadNumbers(in, 3, 3, v)) {
    case NumbersRead::kRead: out = Quat::Euler(v[0], v[1], v[2]); break;
    case NumbersRead::kWrongShape: Expected("degrees about z (a number) or [x, y, z] (degrees about each axis)", in); break;
    case NumbersRead::kOutOfRange: break;
  }
}

void ValueReader::Read(const DataValue& in, Color& out) {
  constexpr const char* kWhat = "a colour: \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a] from 0 to 1, or a colour's name";
  if (in.is_string()) {
    const std::string& text = in.get_ref<const std::string&>();
    // A leading '#' commits to the hex form: "#12" is a malformed colour, not a name to look up.
    // FindNamed notes a missing name itself, hence no else for it below.
    if (!text.empty() && text[0] == '#') {
      if (auto c = ParseHexColor(text)) out = *c;
      else Expected(kWhat, in);
      return;
    }
    if (auto named = FindNamed(text, in, ColorKind())) out = *static_cast<const Color*>(named.get());
    return;
  }
  float v[4] = {0, 0, 0, 1};
  bool ok = ReadNumbers(in, 3, 4, v) == NumbersRead::kRead;  // a colour takes no field range
  for (float channel : v) ok = ok && channel >= 0 && channel <= 1;
  if (ok) out = {v[0], v[1], v[2], v[3]};
  else Expected(kWhat, in);
}

void ValueReader::Read(const DataValue& in, Curve& out) {
  if (in.is_string()) {
    if (auto named = FindNamed(in.get_ref<const std::string&>(), in, CurveKind()))
      out = *static_cast<const Curve*>(named.get());
    return;
  }
  if (!in.is_array()) {
    Expected("a curve: [[time, value], …] or [[time, value, inTangent, outTangent], …], or a curve's name", in);
    return;
  }
  std::vector<Keyframe> keys;
  std::vector<size_t> smooth;  // keys given without tangents
  bool ok = true;
  for (size_t i = 0; i < in.size(); ++i) {
    At at(*this, i);
    float v[4] = {0, 0, 0, 0};
    // A count of 2 to 4 would let three numbers through, so a key with an inTangent but no
    // outTangent is turned away first.
    const NumbersRead read = in[i].is_array() && in[i].size() == 3 ? NumbersRead::kWrongShape : ReadNumbers(in[i], 2, 4, v);
    if (read != NumbersRead::kRead) {
      if (read == NumbersRead::kWrongShape) Expected("a key [time, value] or [time, value, inTangent, outTangent]", in[i]);
      ok = false;
      continue;
    }
    // Times must rise strictly. With times 0, 2, 2, 3 the second 2 is noted and skipped, and 3 is
    // then compared with the last key kept, 2.
    if (!keys.empty() && v[0] <= keys.back().time) {
      Problem(fmt::format("expected keys in increasing order of time, got time {:g} after {:g}", v[0], keys.back().time));
      ok = false;
      continue;
    }
    if (in[i].size() == 2) smooth.push_back(keys.size());
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  // One bad key refuses the whole curve, but only after the loop has looked at the others too; an
  // empty array has no bad key and gives a curve without keys.
  if (!ok) return;
  Curve curve(std::move(keys));
  for (size_t k : smooth) curve.SmoothTangents(k);
  out = std::move(curve);
}

// Only names are accepted: a number is refused even when it equals one of the enumeration's
// values. The list of names serves the suggestion in the message.
bool ValueReader::ReadEnum(const DataValue& in, const EnumNameList& names, int64_t& out) {
  std::vector<std::string> known;
  for (const auto& [_, n] : names.entries) known.emplace_back(n);
  if (in.is_string()) {
    if (auto v = names.ValueOf(in.get_ref<const std::string&>())) {
      out = *v;
      return true;
    }
    Problem(fmt::format("expected a name of {}, got {}{}", names.typeName, ShortJson(in),
                        SuggestName(in.get_ref<const std::string&>(), known)));
    return false;
  }
  Problem(fmt::format("expected a name of {}, got {}{}", names.typeName, ShortJson(in), SuggestName("", known)));
  return false;
}

// ---------------------------------------------------------------- fields of components and records

void ValueReader::ReadComponent(const DataValue& in, Component& component) {
  const ComponentType& type = component.Type();
  if (!in.is_object()) {
    Expected(fmt::format("an object with fields of {}", type.name), in);
    return;
  }
  const size_t problemsBefore = problemCount();
  ReadComponentFields(in, component);
  // Problems of an earlier component don't count here, only those noted since problemsBefore.
  // Fields that loaded stay set even when the rules are skipped.
  if (problemCount() != problemsBefore) return;  // rules see only fields that loaded
  for (const RuleInfo& rule : type.rules)
    if (std::string broken = rule.check(component); !broken.empty()) Problem(broken);
}

void ValueReader::ReadComponentFields(const DataValue& in, Component& component) {
  const ComponentType& type = component.Type();
  for (const auto& [key, value] : in.items()) {
    // Handled before the field lookup, so a field of this name would not be reached. Starting from
    // the component's current state means that a bad value changes nothing.
    if (key == "enabled") {
      At at(*this, key);
      bool enabled = component.enabled();
      Read(value, enabled);
      component.SetEnabled(enabled);
      continue;
    }
    ReadField(type, key, value, component);
  }
}

template <typename Type, typename Owner>
void ValueReader::ReadField(const Type& type, const std::string& key, const DataValue& value, Owner&& owner) {
  const auto* field = type.FindField(key);
  if (!field) {
    std::vector<std::string> known;
    for (const auto& f : type.fields) known.push_back(f.name);
    UnknownKey(fmt::format("a field of {}", type.name), key, known);
    return;
  }
  At at(*this, key);
  LoadFieldValue(*field, value, field->address(owner));
}

template <typename Field> void ValueReader::LoadFieldValue(const Field& field, const DataValue& value, void* address) {
  const size_t before = problemCount();
  // The field's range holds for the numbers read below; a record inside sets its fields' own.
  const FieldRange* outer = std::exchange(range_, field.ops->holdsNumbers ? &field.range : nullptr);
  field.ops->load(value, address, *this);
  // load can come back here through ReadRecord; each level puts back the range it found, so a
  // nested field's limits don't leak into the values its owner reads next.
  range_ = outer;
  // The check runs only on a value that loaded, so one mistake isn't noted twice. It runs after
  // the store: a value that fails it is noted but stays in the field.
  if (field.check && problemCount() == before && !field.check->ok(address)) Expected(field.check->expectation(), value);
}

void ValueReader::LoadField(const FieldInfo& field, const DataValue& value, void* address) { LoadFieldValue(field, value, address); }

// Unlike ReadComponent, this runs no rules and treats "enabled" like other keys. Fields the file
// leaves out keep what the record held.
void ValueReader::ReadRecord(const DataValue& in, const RecordType& type, void* record) {
  if (!in.is_object()) {
    Expected(fmt::format("an object with fields of {}", type.name), in);
    return;
  }
  for (const auto& [key, value] : in.items()) ReadField(type, key, value, record);
}

} // namespace tf
