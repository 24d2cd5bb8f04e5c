/*
 * Loads named colours and curves, records and templates, and keeps only the entries that loaded
 * without problems. Loading has two phases: all objects are created and registered by name first,
 * then their fields are read, so files may refer to each other in any order. Afterwards units with
 * problems, units on or leading to a reference cycle and units that use a refused one are dropped.
 * What remains is found by name here, and Publish hands the records, colours and curves on to the
 * engine-wide assets.
 */
#include "runtime/data/library.h"

#include <algorithm>
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/parallel_for.h"
#include "runtime/core/record_type.h"
#include "runtime/data/data_files.h"
#include "runtime/data/json_file.h"
#include "runtime/data/object_tree.h"
#include "runtime/data/suggest.h"
#include "runtime/data/value_reader.h"
#include "runtime/math/color.h"
#include "runtime/math/curve.h"

namespace tf {

// One record or template file on its way through loading. The name maps and the reader point into
// it, so units are held by unique_ptr and keep their address while the list grows.
struct Library::Unit {
  std::string file;  // as shown in messages
  std::string name;
  bool isTemplate = false;
  std::optional<DataValue> json;
  DataProblems problems;
  std::unique_ptr<ValueReader> reader;
  bool refused = false;
  // templates
  std::unique_ptr<ObjectTree> tree;
  GameObject* root = nullptr;
  // records
  const RecordKind* kind = nullptr;
  std::shared_ptr<void> record;
  // Points into `json` of the same unit, so that value must stay in place until the fields are
  // read.
  const DataValue* fields = nullptr;
};

Library::Library() = default;
Library::~Library() = default;

std::unique_ptr<Library> Library::Load(const std::filesystem::path& assetsDir, DataProblems& problems) {
  std::unique_ptr<Library> lib(new Library());
  // Named values come first, so they are already in `shared_` when the units' fields are read.
  lib->LoadNamedValues(assetsDir / "colors.json", problems);
  lib->LoadNamedValues(assetsDir / "curves.json", problems);
  // Every file is read and parsed side by side first (each unit keeps its own problems); the
  // units are then prepared one by one in the files' order, as if read one after the other.
  std::vector<std::filesystem::path> paths = ListDataFiles(assetsDir / "records", problems);
  // Index where templates begin in the joined list: with 3 records and 2 templates, indices 0 to 2
  // are records and 3 to 4 templates.
  const size_t templatesFrom = paths.size();
  const std::vector<std::filesystem::path> templates = ListDataFiles(assetsDir / "templates", problems);
  paths.insert(paths.end(), templates.begin(), templates.end());
  const size_t first = lib->units_.size();
  // All units are added before the parallel step, so the list does not grow while workers index
  // into it.
  for (size_t i = 0; i < paths.size(); ++i) lib->AddUnit(paths[i], i >= templatesFrom);
  ParallelFor(int(paths.size()), [&](int i) {
    Unit& unit = *lib->units_[first + size_t(i)];
    // Each worker writes only its own unit's JSON and problem list, so no lock is needed here.
    unit.json = ReadDataFile(paths[size_t(i)], unit.file, unit.problems);
  });
  for (size_t i = 0; i < paths.size(); ++i) {
    Unit& unit = *lib->units_[first + i];
    // Runs serially because preparing a unit changes the name maps and creates engine objects.
    if (unit.isTemplate) lib->PrepareTemplate(unit);
    else lib->PrepareRecord(unit);
  }

  // Every object and record exists now: fields may refer to any of them.
  for (auto& unit : lib->units_) {
    if (unit->tree) unit->tree->LoadFields();
    if (unit->record && unit->fields) {
      FieldReader::At at(*unit->reader, "fields");
      unit->reader->ReadRecord(*unit->fields, *unit->kind->type, unit->record.get());
    }
  }
  lib->RefuseCycles();
  // Cycles are checked before this line so that their problems count here. The flags must be set
  // before RefuseDependents, which spreads them, and DropRefused, which acts on them.
  for (auto& unit : lib->units_) unit->refused = !unit->problems.empty();
  lib->RefuseDependents();
  lib->DropRefused();
  for (auto& unit : lib->units_) {
    // Only templates that survived get their active flags.
    if (!unit->refused && unit->tree) unit->tree->ApplyActiveFlags();
    problems.insert(problems.end(), unit->problems.begin(), unit->problems.end());
  }
  return lib;
}

void Library::LoadNamedValues(const std::filesystem::path& path, DataProblems& problems) {
  std::error_code error;
  if (!std::filesystem::exists(path, error)) return;
  ++fileCount_;
  std::string file = path.generic_string();
  auto json = ReadDataFile(path, file, problems);
  if (!json) return;
  ValueReader reader(file, problems, this);
  bool curves = path.filename() == "curves.json";
  if (!json->is_object()) {
    reader.Expected(curves ? "an object of named curves {\"name\": [[time, value], …], …}"
                           : "an object of named colours {\"name\": \"#rrggbb\", …}",
                    *json);
    return;
  }
  for (const auto& [name, value] : json->items()) {
    FieldReader::At at(reader, name);
    // Comparing the count before and after the read tells whether this entry failed; a bad one is
    // skipped and the others still load.
    size_t before = reader.problemCount();
    if (curves) {
      auto curve = std::make_shared<Curve>();
      reader.Read(value, *curve);
      if (reader.problemCount() != before) continue;
      curves_[name] = curve;
      // The null unit marks a value that no record file owns, so dropping a refused record of the
      // same name leaves it alone.
      shared_[std::type_index(typeid(Curve))][name] = {curve, nullptr};
    } else {
      auto color = std::make_shared<Color>();
      reader.Read(value, *color);
      if (reader.problemCount() != before) continue;
      colors_[name] = color;
      shared_[std::type_index(typeid(Color))][name] = {color, nullptr};
    }
  }
}

Library::Unit& Library::AddUnit(const std::filesystem::path& path, bool isTemplate) {
  ++fileCount_;
  auto unit = std::make_unique<Unit>();
  unit->file = path.generic_string();
  // The name is the file name without folder or extension, so files of one kind in different
  // subfolders can clash: "x/a.json" and "y/a.json" are both "a".
  unit->name = path.stem().string();
  unit->isTemplate = isTemplate;
  unit->reader = std::make_unique<ValueReader>(unit->file, unit->problems, this);
  units_.push_back(std::move(unit));
  return *units_.back();
}

// Creates the record and registers its name without reading its fields. An early return leaves
// `record` null, which makes Load skip the field step for this unit.
void Library::PrepareRecord(Unit& unit) {
  if (!unit.json) return;
  ValueReader& r = *unit.reader;
  const DataValue& json = *unit.json;
  if (!json.is_object()) {
    r.Expected("a record {\"type\": TYPE, \"fields\": {…}}", json);
    return;
  }
  // The first file keeps the name; the later one gets the problem and is never registered.
  if (auto it = records_.find(unit.name); it != records_.end()) {
    r.Problem(fmt::format("expected a record name used once, got \"{}\" again (also {})", unit.name, it->second->file));
    return;
  }
  static const std::vector<std::string> kKeys{"type", "fields"};
  // An unknown key does not stop the preparation, so further problems of the file are reported
  // too, but the noted problem still gets the unit refused.
  for (const auto& [key, _] : json.items())
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) r.UnknownKey("a key of a record file", key, kKeys);
  if (!json.contains("type")) {
    r.Problem("expected a \"type\": the name of the record's type");
    return;
  }
  FieldReader::At at(r, "type");
  if (!json["type"].is_string()) {
    r.Expected("the name of a record type", json["type"]);
    return;
  }
  const std::string& typeName = json["type"].get_ref<const std::string&>();
  const RecordKind* kind = RecordRegistry::Find(typeName);
  if (!kind) {
    std::vector<std::string> known;
    for (const auto& [name, _] : RecordRegistry::All()) known.push_back(name);
    r.Problem(fmt::format("expected a record type registered with TF_REGISTER_RECORD, got {}{}", ShortJson(json["type"]),
                          SuggestName(typeName, known)));
    return;
  }
  if (!kind->create) {
    r.Problem(fmt::format("expected a record type that can be created, got the abstract type {}", ShortJson(json["type"])));
    return;
  }
  unit.kind = kind;
  unit.record = kind->create();
  // Without "fields" the pointer stays null and the record keeps the values it was created with.
  if (json.contains("fields")) unit.fields = &json["fields"];
  records_[unit.name] = &unit;
  // Registers the record once per type it can be seen as, so a field of any of those types finds
  // it by name.
  for (const RecordKind::View& view : kind->views) shared_[view.type][unit.name] = {view.as(unit.record), &unit};
}

// Builds the object tree and registers its root; component fields wait for LoadFields, when the
// other templates exist as well.
void Library::PrepareTemplate(Unit& unit) {
  if (!unit.json) return;
  if (auto it = templates_.find(unit.name); it != templates_.end()) {
    unit.reader->Problem(fmt::format("expected a template name used once, got \"{}\" again (also {})", unit.name, it->second->file));
    return;
  }
  unit.tree = std::make_unique<ObjectTree>(*unit.reader, [](const std::string& name, Transform* parent) {
    return Engine::Current().CreateTemplate(name, parent);
  });
  unit.root = unit.tree->BuildRoot(*unit.json, unit.name, true);
  if (unit.root) templates_[unit.name] = &unit;
}

void Library::RefuseCycles() {
  // A template or record that leads back to itself through its references (a pattern that
  // spawns itself) would build or clone without end. Depth-first over the references, with the
  // path so far kept to name the cycle.
  std::map<const Unit*, int> state;  // 0 unseen, 1 on the current path, 2 done
  std::vector<const Unit*> path;
  std::function<void(Unit&)> visit = [&](Unit& unit) {
    state[&unit] = 1;
    path.push_back(&unit);
    for (const ValueReader::Use& use : unit.reader->uses()) {
      const auto& names = use.isTemplate ? templates_ : records_;
      auto it = names.find(use.name);
      // A name that is not registered has nothing to follow, so it cannot close a cycle.
      if (it == names.end()) continue;
      Unit& next = *it->second;
      if (state[&next] == 1) {
        std::string cycle;
        // Starts at the repeated unit, leaving out what led to it: with path x, a, b and b using
        // a, the text is "a" -> "b" -> "a". The problem is noted on b, where the loop closes; a
        // and x are refused afterwards as dependents.
        for (auto at = std::find(path.begin(), path.end(), &next); at != path.end(); ++at)
          cycle.append("\"").append((*at)->name).append("\" -> ");
        cycle.append("\"").append(next.name).append("\"");
        unit.problems.push_back({unit.file, use.path,
                                 fmt::format("expected a {} that does not lead back to itself, got \"{}\": {}",
                                             use.isTemplate ? "template" : "record", use.name, cycle)});
      } else if (state[&next] == 0) {
        visit(next);
      }
    }
    path.pop_back();
    state[&unit] = 2;
  };
  for (auto& unit : units_)
    if (unit->reader && state[unit.get()] == 0) visit(*unit);
}

// Repeats until a pass refuses nothing new, because a unit refused late in a pass may be used by
// one already passed over. If a uses b and b uses a refused c, the first pass may catch only b and
// the second a. It ends because each repeat has refused at least one more unit.
void Library::RefuseDependents() {
  for (bool changed = true; changed;) {
    changed = false;
    for (auto& unit : units_) {
      if (unit->refused) continue;
      for (const ValueReader::Use& use : unit->reader->uses()) {
        const auto& names = use.isTemplate ? templates_ : records_;
        auto it = names.find(use.name);
        if (it == names.end() || !it->second->refused) continue;
        unit->problems.push_back({unit->file, use.path,
                                  fmt::format("expected a {} without problems, got \"{}\", which is refused (see the problems of {})",
                                              use.isTemplate ? "template" : "record", use.name, it->second->file)});
        unit->refused = true;
        changed = true;
      }
    }
  }
}

void Library::DropRefused() {
  for (auto& unit : units_) {
    if (!unit->refused) continue;
    // The pointer comparison matters for duplicates: a refused second file must not remove the
    // entry that belongs to the first.
    if (auto it = templates_.find(unit->name); unit->isTemplate && it != templates_.end() && it->second == unit.get()) {
      templates_.erase(it);
      // Remembers the file so that RefusedFile can tell a refused name from an unknown one.
      refused_[unit->name] = unit->file;
    }
    if (auto it = records_.find(unit->name); !unit->isTemplate && it != records_.end() && it->second == unit.get()) {
      records_.erase(it);
      refused_[unit->name] = unit->file;
      for (auto& [type, byName] : shared_) {
        auto entry = byName.find(unit->name);
        if (entry != byName.end() && entry->second.unit == unit.get()) byName.erase(entry);
      }
    }
    // The engine owns the object, so it is destroyed through the engine; clearing the pointer
    // keeps the unit from naming a dead object.
    if (unit->root) Engine::Current().Destroy(unit->root);
    unit->root = nullptr;
  }
}

void Library::Publish() const {
  for (const auto& [name, unit] : records_)
    for (const RecordKind::View& view : unit->kind->views) view.publish(name, unit->record);
  for (const auto& [name, color] : colors_) Assets::Add<Color>(name, color);
  for (const auto& [name, curve] : curves_) Assets::Add<Curve>(name, curve);
}

GameObject* Library::FindTemplate(std::string_view name) const {
  auto it = templates_.find(name);
  return it == templates_.end() ? nullptr : it->second->root;
}

std::vector<std::string> Library::TemplateNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : templates_) out.push_back(name);
  return out;
}

// Null for an unknown type or name. While Load is reading fields, the record returned may not be
// filled in yet; holders share the same object and see its values once they are read.
std::shared_ptr<const void> Library::FindShared(std::type_index type, std::string_view name) const {
  auto byType = shared_.find(type);
  if (byType == shared_.end()) return nullptr;
  auto it = byType->second.find(name);
  return it == byType->second.end() ? nullptr : it->second.value;
}

std::vector<std::string> Library::SharedNames(std::type_index type) const {
  std::vector<std::string> out;
  auto byType = shared_.find(type);
  if (byType != shared_.end())
    for (const auto& [name, _] : byType->second) out.push_back(name);
  return out;
}

// An empty result means that no file of this name was refused.
std::string Library::RefusedFile(std::string_view name) const {
  auto it = refused_.find(name);
  return it == refused_.end() ? std::string() : it->second;
}

} // namespace tf
