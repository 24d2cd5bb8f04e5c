// ValueReader, part 3: the binding of a call of a component's operation, what a button's click or
// a slider's change is bound to in a scene file:
//   {"target": PATH, "component": TYPE (optional), "method": NAME, "argument": INT (optional)}
// Read in steps: the keys, then the component that declares the operation, then the operation's
// argument. Every problem is noted at its key; a binding with a problem is left empty.
#include <algorithm>
#include <limits>
#include <optional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/component_call.h"
#include "runtime/core/game_object.h"
#include "runtime/data/json_file.h"
#include "runtime/data/suggest.h"
#include "runtime/data/value_reader.h"

namespace tf {
namespace {

std::vector<std::string> MethodNames(const ComponentType& type) {
  std::vector<std::string> out;
  for (const MethodInfo& m : type.methods) out.push_back(m.name);
  return out;
}

} // namespace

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

  Component* chosen = ChooseCallTarget(in, *target, componentName, method);
  if (!chosen) return;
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

Component* ValueReader::ChooseCallTarget(const DataValue& in, GameObject& target, const std::string& componentName,
                                         const std::string& method) {
  Component* chosen = nullptr;
  if (!componentName.empty()) {
    At at(*this, "component");
    std::vector<std::string> present;
    int matches = 0;
    for (const auto& c : target.components()) {
      present.push_back(c->Type().name);
      if (c->Type().name != componentName) continue;
      ++matches;
      if (!chosen) chosen = c.get();
    }
    if (!chosen) {
      Problem(fmt::format("expected a component of {}, got {}{}", ShortJson(in["target"]), ShortJson(in["component"]),
                          SuggestName(componentName, present)));
      return nullptr;
    }
    if (matches > 1) {
      Problem(fmt::format("expected a component that {} holds once, got {}: it holds {} of them", ShortJson(in["target"]),
                          ShortJson(in["component"]), matches));
      return nullptr;
    }
  } else {
    // A binding resolves to exactly one declared operation: when several components of the
    // target declare it (a SoundPlayer's Pause beside the level's), the file must say which.
    std::vector<std::string> known, candidates;
    for (const auto& c : target.components()) {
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
      return nullptr;
    }
    if (candidates.size() > 1) {
      std::string list;
      for (const std::string& name : candidates) list.append(list.empty() ? "\"" : ", \"").append(name).append("\"");
      Problem(fmt::format("expected a \"component\" naming which one to call: {} is an operation of {} on {}",
                          ShortJson(in["method"]), list, ShortJson(in["target"])));
      return nullptr;
    }
  }
  return chosen;
}

} // namespace tf
