#include "runtime/core/scene_table.h"

#include "runtime/core/log.h"

namespace tf {
namespace {

struct TableState {
  std::vector<SceneTable::Entry> entries;
  std::function<bool(const SceneTable::Entry&, Scene&)> fileLoader;
};

TableState& State() {
  static TableState state = [] {
    TableState s;
    const char* names[] = {"Preload",  "gdbr",     "Main Menu", "Level Selector", "Tank Selector",
                           "Garage 0", "Garage 1", "Garage 2",  "Garage 3",       "Level 0",
                           "Boss 1",   "Level 2",  "Boss 3",    "Level 4",        "Boss 5",
                           "Level 6",  "Boss 7"};
    for (int i = 0; i < int(std::size(names)); ++i) s.entries.push_back({names[i], i, {}});
    return s;
  }();
  return state;
}

} // namespace

const std::vector<SceneTable::Entry>& SceneTable::Entries() { return State().entries; }

const SceneTable::Entry* SceneTable::Find(std::string_view name) {
  for (const Entry& e : State().entries)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneTable::Entry* SceneTable::Find(int buildIndex) {
  if (buildIndex < 0) return nullptr;
  for (const Entry& e : State().entries)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

void SceneTable::AddScene(std::string name, int buildIndex) {
  if (Find(name)) return;
  State().entries.push_back({std::move(name), buildIndex, {}});
}

void SceneTable::AddBuilder(std::string_view name, Builder builder) {
  for (Entry& e : State().entries)
    if (e.name == name) {
      e.builders.push_back(std::move(builder));
      return;
    }
  Log::Error("No scene '{}' to add a builder to; add it with SceneTable::AddScene first", name);
}

void SceneTable::SetFileLoader(std::function<bool(const Entry&, Scene&)> loader) {
  State().fileLoader = std::move(loader);
}

void SceneTable::Build(const Entry& entry, Scene& scene) {
  if (State().fileLoader) State().fileLoader(entry, scene);
  for (const Builder& b : entry.builders) b(scene);
}

std::string SceneTable::NamesList() {
  std::string out;
  for (const Entry& e : State().entries) {
    if (!out.empty()) out += ", ";
    out += '"' + e.name + '"';
  }
  return out;
}

} // namespace tf
