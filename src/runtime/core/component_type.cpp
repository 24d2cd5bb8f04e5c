/*
 * Finds, copies and prints the declared fields of a component through each field's address
 * function and value operations, and keeps the map from type names to type records. Name lookups
 * are linear and the first match wins, so a base's entry hides a derived one of the same name when
 * the base's Fields ran first.
 */
#include "runtime/core/component_type.h"

#include "runtime/core/component.h"
#include "runtime/core/log.h"
#include "runtime/core/print_json.h"

namespace tf {

const FieldInfo* ComponentType::FindField(std::string_view fieldName) const {
  for (const FieldInfo& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

const MethodInfo* ComponentType::FindMethod(std::string_view methodName) const {
  for (const MethodInfo& m : methods)
    if (m.name == methodName) return &m;
  return nullptr;
}

void ComponentType::CopyFields(const Component& from, Component& to, const CloneMap& map) const {
  auto& source = const_cast<Component&>(from);  // address() is shared by reads and writes
  // Both components must be of this record's type: the address functions cast without checking.
  for (const FieldInfo& f : fields) f.ops->copy(f.address(source), f.address(to), map);
}

void ComponentType::Print(const Component& component, FieldPrinter& out) const {
  auto& c = const_cast<Component&>(component);  // address() is shared by reads and writes
  out.BeginObject();
  for (const FieldInfo& f : fields) {
    out.Key(f.name);
    f.ops->print(f.address(c), out);
  }
  out.EndObject();
}

nlohmann::json ComponentType::Print(const Component& component) const {
  JsonPrinter printer;
  Print(component, printer);
  return printer.Take();
}

namespace {
// Built on first use, because registrations run during static initialization, whose order across
// source files is not fixed.
std::map<std::string, const ComponentType*, std::less<>>& Registry() {
  static std::map<std::string, const ComponentType*, std::less<>> registry;
  return registry;
}
} // namespace

bool ComponentRegistry::Add(const ComponentType* type) {
  // emplace keeps the first entry, so a second type under a taken name is logged and stays
  // unregistered. Adding the same record again returns false silently. The map stores bare
  // pointers, so records must outlive it.
  auto [it, inserted] = Registry().emplace(type->name, type);
  if (!inserted && it->second != type) {
    Log::Error("Two component types are registered as '{}'; rename one of them", type->name);
  }
  return inserted;
}

const ComponentType* ComponentRegistry::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : it->second;
}

const std::map<std::string, const ComponentType*, std::less<>>& ComponentRegistry::All() { return Registry(); }

} // namespace tf
