/*
 * Walks a record's declared field list to find, copy or print its fields, and keeps the
 * process-wide table of record kinds by name. Copying and printing go through each field's address
 * function and value operations, so this code needs no knowledge of the concrete record class.
 */
#include "runtime/core/record_type.h"

#include "runtime/core/log.h"
#include "runtime/core/print_json.h"

namespace tf {

const RecordField* RecordType::FindField(std::string_view fieldName) const {
  for (const RecordField& f : fields)
    if (f.name == fieldName) return &f;
  return nullptr;
}

void RecordType::CopyFields(const void* from, void* to, const CloneMap& map) const {
  void* source = const_cast<void*>(from);  // address() is shared by reads and writes
  for (const RecordField& f : fields) f.ops->copy(f.address(source), f.address(to), map);
}

void RecordType::Print(const void* record, FieldPrinter& out) const {
  void* r = const_cast<void*>(record);  // address() is shared by reads and writes
  out.BeginObject();
  for (const RecordField& f : fields) {
    out.Key(f.name);
    f.ops->print(f.address(r), out);
  }
  out.EndObject();
}

nlohmann::json RecordType::Print(const void* record) const {
  JsonPrinter printer;
  Print(record, printer);
  return printer.Take();
}

namespace {
// Built on the first call, so the static initialisers that register records can run in whatever
// order.
std::map<std::string, RecordKind, std::less<>>& Registry() {
  static std::map<std::string, RecordKind, std::less<>> registry;
  return registry;
}
} // namespace

bool RecordRegistry::Add(RecordKind kind) {
  const RecordType* type = kind.type;
  // emplace keeps an entry that is already there. Adding the same type again just returns false; a
  // different type under that name is also logged.
  auto [it, inserted] = Registry().emplace(type->name, std::move(kind));
  if (!inserted && it->second.type != type)
    Log::Error("Two record types are registered as '{}'; rename one of them", type->name);
  return inserted;
}

const RecordKind* RecordRegistry::Find(std::string_view name) {
  auto it = Registry().find(name);
  return it == Registry().end() ? nullptr : &it->second;
}

const std::map<std::string, RecordKind, std::less<>>& RecordRegistry::All() { return Registry(); }

} // namespace tf
