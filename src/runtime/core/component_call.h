#pragma once
// A call of a component's declared operation (`f.Method` in its Fields), with no argument or one
// integer, stored as data: what a button's click is bound to in a scene file.
#include <optional>
#include <string>

#include "runtime/core/component.h"
#include "runtime/core/log.h"

namespace tf {

struct ComponentCall {
  Ref<Component> target;
  std::string method;
  std::optional<int> argument;

  /// Calls the operation; a missing target or operation is logged, not thrown.
  void Invoke() const {
    Component* c = target.Get();
    if (!c) {
      Log::Error("Call of '{}': its target is gone", method);
      return;
    }
    const MethodInfo* m = c->Type().FindMethod(method);
    if (!m) {
      Log::Error("Call of '{}': {} declares no such operation", method, c->Type().name);
      return;
    }
    m->call(*c, argument.value_or(0));
  }
};

template <> struct FieldTraits<ComponentCall> {
  static void Copy(const ComponentCall& from, ComponentCall& to, const CloneMap& map) {
    to = from;
    to.target = Ref<Component>::FromId(map.Remap(from.target.Id()));
  }
  static nlohmann::json Print(const ComponentCall& c) {
    nlohmann::json j{{"method", c.method}};
    if (c.argument) j["argument"] = *c.argument;
    return j;
  }
  /// {"target": PATH, "component": TYPE (optional), "method": NAME, "argument": INT (optional)}.
  static void Load(const DataValue& in, ComponentCall& c, FieldReader& r) { r.Read(in, c); }
};

} // namespace tf
