/*
 * Keeps one ordered list of scenes, which lookups scan from the front, and fills a scene by
 * running the file loader and then the entry's code builders. A scene has to be added before a
 * builder can be attached to it. The order is kept at insertion, so readers of the list never
 * sort.
 */
#include "runtime/core/scene_table.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace tf {
namespace {

struct TableState {
  std::vector<SceneTable::Entry> entries;
  std::function<bool(const SceneTable::Entry&, Scene&)> fileLoader;
};

TableState& State() {
  static TableState state;
  return state;
}

} // namespace

const std::vector<SceneTable::Entry>& SceneTable::Entries() { return State().entries; }

// The pointer leads into the table's vector, so a later AddScene may leave it dangling.
const SceneTable::Entry* SceneTable::Find(std::string_view name) {
  for (const Entry& e : State().entries)
    if (e.name == name) return &e;
  return nullptr;
}

const SceneTable::Entry* SceneTable::Find(int buildIndex) {
  // Scenes loadable by name only all carry -1; without this check a search for -1 would return the
  // first of them.
  if (buildIndex < 0) return nullptr;
  for (const Entry& e : State().entries)
    if (e.buildIndex == buildIndex) return &e;
  return nullptr;
}

void SceneTable::AddScene(std::string name, int buildIndex) {
  if (const Entry* existing = Find(name)) {
    if (buildIndex >= 0 && existing->buildIndex != buildIndex)
      Log::Error("Scene '{}' is already in the table with build index {}; not adding it as {}", name,
                 existing->buildIndex, buildIndex);
    return;
  }
  std::vector<Entry>& entries = State().entries;
  if (buildIndex < 0) {
    entries.push_back({std::move(name), -1, {}});
    return;
  }
  if (const Entry* taken = Find(buildIndex)) {
    Log::Error("Build index {} already belongs to scene '{}'; not adding '{}'", buildIndex, taken->name, name);
    return;
  }
  // The build table stays in index order ahead of the scenes loadable by name only, whichever
  // registers first.
  auto at = std::find_if(entries.begin(), entries.end(),
                         [&](const Entry& e) { return e.buildIndex < 0 || e.buildIndex > buildIndex; });
  // With indices 0, 2, -1 in the table, adding 1 stops at 2 and goes before it, while adding 3
  // stops at the -1 entry.
  entries.insert(at, Entry{std::move(name), buildIndex, {}});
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
  // The loader's result is not used: the builders run whether or not a file was found.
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
