#include "runtime/data/value_reader.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/component_call.h"
#include "runtime/core/game_object.h"
#include "runtime/data/json_file.h"
#include "runtime/data/suggest.h"

namespace tf {
namespace {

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
  static const SharedKind kind = NamedValueKind<AnimationCurve>("curve");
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
  if (text.size() != 7 && text.size() != 9) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 1, c = 0; i < text.size(); i += 2, ++c) {
    int hi = HexDigit(text[i]), lo = HexDigit(text[i + 1]);
    if (hi < 0 || lo < 0) return std::nullopt;
    channels[c] = float(hi * 16 + lo) / 255.0f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

// For a path that names nothing: which step is missing ("Canvas" has no child "Play"), or the
// nearest path when even the first name is unknown.
std::string PathHint(const std::string& path, const ObjectIndex& objects) {
  size_t slash = path.rfind('/');
  while (slash != std::string::npos && slash > 0 && objects.At(path.substr(0, slash)).empty()) slash = path.rfind('/', slash - 1);
  if (slash == std::string::npos || slash == 0) return SuggestName(path, objects.Paths());
  std::string parent = path.substr(0, slash);
  std::string missing = path.substr(slash + 1, path.find('/', slash + 1) - slash - 1);
  std::vector<std::string> children;
  std::string prefix = parent == "." ? "" : parent + "/";
  for (const std::string& p : objects.Paths())
    if (p.size() > prefix.size() && p.compare(0, prefix.size(), prefix) == 0 && p.find('/', prefix.size()) == std::string::npos && p != ".")
      children.push_back(p.substr(prefix.size()));
  std::string hint = fmt::format("; \"{}\" has no child \"{}\"", parent, missing);
  if (children.empty()) return hint + " (it has none)";
  std::string near = SuggestName(missing, children);
  return hint + near;
}

std::vector<std::string> MethodNames(const ComponentType& type) {
  std::vector<std::string> out;
  for (const MethodInfo& m : type.methods) out.push_back(m.name);
  return out;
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

bool ValueReader::ReadInteger(const DataValue& in, int64_t min, int64_t max, int64_t& out) {
  std::optional<long double> value;
  if (in.is_number_unsigned()) value = static_cast<long double>(in.get<uint64_t>());
  else if (in.is_number_integer()) value = static_cast<long double>(in.get<int64_t>());
  else if (in.is_number_float() && std::trunc(in.get<double>()) == in.get<double>()) value = in.get<double>();
  if (!value) {
    Expected("an integer", in);
    return false;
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
  double v = in.get<double>();
  if (v < min || v > max) {
    Expected(fmt::format("a number from {:g} to {:g}", min, max), in);
    return false;
  }
  out = v;
  return true;
}

bool ValueReader::ReadNumbers(const DataValue& in, size_t minCount, size_t maxCount, float* out) {
  if (!in.is_array() || in.size() < minCount || in.size() > maxCount) return false;
  for (size_t i = 0; i < in.size(); ++i) {
    if (!in[i].is_number()) return false;
    double v = in[i].get<double>();
    if (!(std::fabs(v) <= FLT_MAX)) return false;
    out[i] = float(v);
  }
  return true;
}

void ValueReader::Read(const DataValue& in, Vec2& out) {
  float v[2];
  if (ReadNumbers(in, 2, 2, v)) out = {v[0], v[1]};
  else Expected("[x, y] (two numbers)", in);
}

void ValueReader::Read(const DataValue& in, Vec3& out) {
  float v[3];
  if (!ReadNumbers(in, 2, 3, v)) {
    Expected("[x, y] or [x, y, z] (numbers)", in);
    return;
  }
  out.x = v[0];
  out.y = v[1];
  if (in.size() == 3) out.z = v[2];  // [x, y] keeps z (0 for positions, 1 for scales)
}

void ValueReader::Read(const DataValue& in, Quat& out) {
  float v[3];
  if (in.is_number() && std::fabs(in.get<double>()) <= FLT_MAX) out = Quat::FromZ(float(in.get<double>()));
  else if (ReadNumbers(in, 3, 3, v)) out = Quat::Euler(v[0], v[1], v[2]);
  else Expected("degrees about z (a number) or [x, y, z] (degrees about each axis)", in);
}

void ValueReader::Read(const DataValue& in, Color& out) {
  constexpr const char* kWhat = "a colour: \"#rrggbb\", \"#rrggbbaa\", [r, g, b] or [r, g, b, a] from 0 to 1, or a colour's name";
  if (in.is_string()) {
    const std::string& text = in.get_ref<const std::string&>();
    if (!text.empty() && text[0] == '#') {
      if (auto c = ParseHexColor(text)) out = *c;
      else Expected(kWhat, in);
      return;
    }
    if (auto named = FindNamed(text, in, ColorKind())) out = *static_cast<const Color*>(named.get());
    return;
  }
  float v[4] = {0, 0, 0, 1};
  bool ok = ReadNumbers(in, 3, 4, v);
  for (float channel : v) ok = ok && channel >= 0 && channel <= 1;
  if (ok) out = {v[0], v[1], v[2], v[3]};
  else Expected(kWhat, in);
}

void ValueReader::Read(const DataValue& in, AnimationCurve& out) {
  if (in.is_string()) {
    if (auto named = FindNamed(in.get_ref<const std::string&>(), in, CurveKind()))
      out = *static_cast<const AnimationCurve*>(named.get());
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
    if (!ReadNumbers(in[i], 2, 4, v) || in[i].size() == 3) {
      Expected("a key [time, value] or [time, value, inTangent, outTangent]", in[i]);
      ok = false;
      continue;
    }
    if (!keys.empty() && v[0] <= keys.back().time) {
      Problem(fmt::format("expected keys in increasing order of time, got time {:g} after {:g}", v[0], keys.back().time));
      ok = false;
      continue;
    }
    if (in[i].size() == 2) smooth.push_back(keys.size());
    keys.push_back({v[0], v[1], v[2], v[3]});
  }
  if (!ok) return;
  AnimationCurve curve(std::move(keys));
  for (size_t k : smooth) curve.SmoothTangents(k);
  out = std::move(curve);
}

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
  if (problemCount() != problemsBefore) return;  // rules see only fields that loaded
  for (const RuleInfo& rule : type.rules)
    if (std::string broken = rule.check(component); !broken.empty()) Problem(broken);
}

void ValueReader::ReadComponentFields(const DataValue& in, Component& component) {
  const ComponentType& type = component.Type();
  for (const auto& [key, value] : in.items()) {
    if (key == "enabled") {
      At at(*this, key);
      bool enabled = component.enabled();
      Read(value, enabled);
      component.SetEnabled(enabled);
      continue;
    }
    const FieldInfo* field = type.FindField(key);
    if (!field) {
      std::vector<std::string> known;
      for (const FieldInfo& f : type.fields) known.push_back(f.name);
      UnknownKey(fmt::format("a field of {}", type.name), key, known);
      continue;
    }
    At at(*this, key);
    const size_t before = problemCount();
    void* address = field->address(component);
    field->ops->load(value, address, *this);
    if (field->check && problemCount() == before && !field->check->ok(address)) Expected(field->check->expectation(), value);
  }
}

void ValueReader::ReadRecord(const DataValue& in, const RecordType& type, void* record) {
  if (!in.is_object()) {
    Expected(fmt::format("an object with fields of {}", type.name), in);
    return;
  }
  for (const auto& [key, value] : in.items()) {
    const RecordField* field = type.FindField(key);
    if (!field) {
      std::vector<std::string> known;
      for (const RecordField& f : type.fields) known.push_back(f.name);
      UnknownKey(fmt::format("a field of {}", type.name), key, known);
      continue;
    }
    At at(*this, key);
    const size_t before = problemCount();
    void* address = field->address(record);
    field->ops->load(value, address, *this);
    if (field->check && problemCount() == before && !field->check->ok(address)) Expected(field->check->expectation(), value);
  }
}

// ---------------------------------------------------------------- references

GameObject* ValueReader::ResolvePath(const DataValue& in) {
  const std::string& path = in.get_ref<const std::string&>();
  if (!objects_) {
    Problem(fmt::format("expected {{\"template\": NAME}} or null (this file has no objects to refer to by path), got {}",
                        ShortJson(in)));
    return nullptr;
  }
  const std::vector<GameObject*>& found = objects_->At(path);
  if (found.empty()) {
    Problem(fmt::format("expected the path of an object in this file, got {}{}", ShortJson(in), PathHint(path, *objects_)));
    return nullptr;
  }
  if (found.size() > 1) {
    Problem(fmt::format("expected a path that names one object, got {}, which names {} objects; give them different names",
                        ShortJson(in), found.size()));
    return nullptr;
  }
  return found.front();
}

GameObject* ValueReader::ResolveObject(const DataValue& in, bool templatesToo) {
  if (in.is_string()) return ResolvePath(in);
  if (templatesToo && in.is_object() && in.size() == 1 && in.contains("template")) {
    At at(*this, "template");
    const DataValue& name = in["template"];
    if (!name.is_string()) {
      Expected("the name of a template", name);
      return nullptr;
    }
    const std::string& n = name.get_ref<const std::string&>();
    GameObject* found = library_ ? library_->FindTemplate(n) : nullptr;
    if (!found) {
      std::string refused = library_ ? library_->RefusedFile(n) : std::string();
      if (!refused.empty())
        Problem(fmt::format("expected a template without problems, got {}, which is refused (see the problems of {})",
                            ShortJson(name), refused));
      else
        Problem(fmt::format("expected the name of a template, got {}{}", ShortJson(name),
                            SuggestName(n, library_ ? library_->TemplateNames() : std::vector<std::string>{})));
      return nullptr;
    }
    uses_.push_back({true, n, Path()});
    return found;
  }
  Expected(templatesToo ? "the path of an object in this file, {\"template\": NAME} or null" : "the path of an object in this file", in);
  return nullptr;
}

bool ValueReader::ReadReference(const DataValue& in, const ReferenceKind& kind, ObjectId& out) {
  if (in.is_null()) {
    out = {};
    return true;
  }
  GameObject* object = ResolveObject(in, true);
  if (!object) return false;
  if (kind.wantsObject) {
    out = object->Id();
    return true;
  }
  for (const auto& c : object->components())
    if (kind.matches(*c)) {
      out = c->Id();
      return true;
    }
  Problem(fmt::format("expected an object with {} component, got {}, which has none", WithArticle(kind.typeName()), ShortJson(in)));
  return false;
}

std::shared_ptr<const void> ValueReader::FindNamed(std::string_view name, const DataValue& in, const SharedKind& kind) {
  if (library_) {
    if (auto found = library_->FindShared(kind.type, name)) {
      uses_.push_back({false, std::string(name), Path()});
      return found;
    }
  }
  if (auto found = kind.find(name)) return found;
  std::string refused = library_ ? library_->RefusedFile(name) : std::string();
  if (!refused.empty()) {
    Problem(fmt::format("expected {} without problems, got {}, which is refused (see the problems of {})", WithArticle(kind.typeName()),
                        ShortJson(in), refused));
    return nullptr;
  }
  std::vector<std::string> known = kind.names();
  if (library_)
    for (std::string& n : library_->SharedNames(kind.type)) known.push_back(std::move(n));
  std::sort(known.begin(), known.end());
  known.erase(std::unique(known.begin(), known.end()), known.end());
  Problem(fmt::format("expected the name of {}, got {}{}", WithArticle(kind.typeName()), ShortJson(in), SuggestName(name, known)));
  return nullptr;
}

bool ValueReader::ReadShared(const DataValue& in, const SharedKind& kind, std::shared_ptr<const void>& out) {
  if (in.is_null()) {
    out = nullptr;
    return true;
  }
  if (!in.is_string()) {
    Expected(fmt::format("the name of {} or null", WithArticle(kind.typeName())), in);
    return false;
  }
  auto found = FindNamed(in.get_ref<const std::string&>(), in, kind);
  if (!found) return false;
  out = std::move(found);
  return true;
}

// ---------------------------------------------------------------- calls of component operations

void ValueReader::Read(const DataValue& in, ComponentCall& out) {
  static const std::vector<std::string> kKeys{"target", "component", "method", "argument"};
  if (!in.is_object()) {
    Expected("a call {\"target\": PATH, \"method\": NAME} (with \"component\" and \"argument\" when needed)", in);
    return;
  }
  for (const auto& [key, _] : in.items())
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) UnknownKey("a key of a call", key, kKeys);
  if (!in.contains("target")) Problem("expected a \"target\": the path of the object whose component is called");
  if (!in.contains("method")) Problem("expected a \"method\": the name of the operation to call");
  if (!in.contains("target") || !in.contains("method")) return;

  GameObject* target = nullptr;
  {
    At at(*this, "target");
    target = ResolveObject(in["target"], false);
  }
  std::string method;
  {
    At at(*this, "method");
    Read(in["method"], method);
  }
  std::optional<int> argument;
  if (in.contains("argument")) {
    At at(*this, "argument");
    int64_t v = 0;
    if (ReadInteger(in["argument"], std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max(), v)) argument = int(v);
  }
  std::string componentName;
  if (in.contains("component")) {
    At at(*this, "component");
    Read(in["component"], componentName);
  }
  if (!target || method.empty()) return;

  Component* chosen = nullptr;
  if (!componentName.empty()) {
    At at(*this, "component");
    std::vector<std::string> present;
    int matches = 0;
    for (const auto& c : target->components()) {
      present.push_back(c->Type().name);
      if (c->Type().name != componentName) continue;
      ++matches;
      if (!chosen) chosen = c.get();
    }
    if (!chosen) {
      Problem(fmt::format("expected a component of {}, got {}{}", ShortJson(in["target"]), ShortJson(in["component"]),
                          SuggestName(componentName, present)));
      return;
    }
    if (matches > 1) {
      Problem(fmt::format("expected a component that {} holds once, got {}: it holds {} of them", ShortJson(in["target"]),
                          ShortJson(in["component"]), matches));
      return;
    }
  } else {
    // A binding resolves to exactly one declared operation: when several components of the
    // target declare it (an AudioSource's Pause beside the level's), the file must say which.
    std::vector<std::string> known, candidates;
    for (const auto& c : target->components()) {
      if (c->Type().FindMethod(method)) {
        candidates.push_back(c->Type().name);
        if (!chosen) chosen = c.get();
      }
      for (std::string& m : MethodNames(c->Type())) known.push_back(std::move(m));
    }
    if (!chosen) {
      At at(*this, "method");
      Problem(fmt::format("expected an operation of a component of {}, got {}{}", ShortJson(in["target"]), ShortJson(in["method"]),
                          SuggestName(method, known)));
      return;
    }
    if (candidates.size() > 1) {
      std::string list;
      for (const std::string& name : candidates) list.append(list.empty() ? "\"" : ", \"").append(name).append("\"");
      Problem(fmt::format("expected a \"component\" naming which one to call: {} is an operation of {} on {}",
                          ShortJson(in["method"]), list, ShortJson(in["target"])));
      return;
    }
  }
  const MethodInfo* m = chosen->Type().FindMethod(method);
  if (!m) {
    At at(*this, "method");
    Problem(fmt::format("expected an operation of {}, got {}{}", chosen->Type().name, ShortJson(in["method"]),
                        SuggestName(method, MethodNames(chosen->Type()))));
    return;
  }
  if (m->takesInt && !argument) {
    if (!in.contains("argument"))
      Problem(fmt::format("expected an \"argument\": {}.{} takes an integer", chosen->Type().name, method));
    return;
  }
  if (!m->takesInt && in.contains("argument")) {
    At at(*this, "argument");
    Problem(fmt::format("expected no argument: {}.{} takes none", chosen->Type().name, method));
    return;
  }
  out.target = Ref<Component>(chosen);
  out.method = std::move(method);
  out.argument = argument;
}

} // namespace tf
