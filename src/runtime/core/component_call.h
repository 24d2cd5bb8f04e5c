#pragma once
// A call of a component's declared operation (`f.Method` in its Fields), with no argument or one
// integer, stored as data: what a button's click is bound to in a scene file.
#include <optional>
#include <string>

#include "runtime/core/component.h"

namespace tf {

struct ComponentCall {
  Ref<Component> target;
  std::string method;
  std::optional<int> argument;

  /// Calls the operation; a missing target or operation is logged, not thrown.
  void Invoke() const;
};

template <> struct FieldTraits<ComponentCall> {
  static void Copy(const ComponentCall& from, ComponentCall& to, const CloneMap& map) {
    to = from;
    to.target = Ref<Component>::FromId(map.Remap(from.target.Id()));
  }
  static void Print(const ComponentCall& c, FieldPrinter& out) {
    out.BeginObject();
    out.Key("method");
    out.String(c.method);
    if (c.argument) {
      out.Key("argument");
      out.Integer(*c.argument);
    }
    out.EndObject();
  }
  /// {"target": PATH, "component": TYPE (optional), "method": NAME, "argument": INT (optional)}.
  static void Load(const DataValue& in, ComponentCall& c, FieldReader& r) { r.Read(in, c); }
};

} // namespace tf
