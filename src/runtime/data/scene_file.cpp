/*
 * Builds a scene from its JSON file into the current engine's active scene. LoadSceneFile parses
 * the text and LoadSceneData builds from it: an ObjectTree makes the objects under hidden roots,
 * sets their fields and, if asked, shows them last. The result is all or nothing, since one
 * problem destroys every root made. InstallDataLoader hooks this into the scene table, so that
 * loading a scene looks for its file.
 */
#include "runtime/data/scene_file.h"

#include <nlohmann/json.hpp>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/core/scene_table.h"
#include "runtime/data/json_file.h"
#include "runtime/data/object_tree.h"
#include "runtime/data/templates.h"
#include "runtime/data/library.h"
#include "runtime/data/value_reader.h"

namespace tf {

std::filesystem::path SceneFilePath(const std::filesystem::path& assetsDir, std::string_view sceneName) {
  return assetsDir / "scenes" / (std::string(sceneName) + ".json");
}

std::vector<GameObject*> LoadSceneFile(const std::filesystem::path& path, const std::string& file, const LibraryScope& library,
                                       DataProblems& problems, bool activate) {
  auto json = ReadDataFile(path, file, problems);
  if (!json) return {};
  return LoadSceneData(*json, file, library, problems, activate);
}

std::vector<GameObject*> LoadSceneData(const DataValue& sceneJson, const std::string& file, const LibraryScope& library,
                                       DataProblems& problems, bool activate) {
  // The caller's list may already hold problems of other files, so only growth counts: 3 before
  // and 4 after means this scene failed.
  const size_t before = problems.size();
  const DataValue* json = &sceneJson;
  Engine& engine = Engine::Current();
  ValueReader reader(file, problems, &library);
  // Roots start hidden so that no component awakens before its fields are set.
  ObjectTree tree(reader, [&engine](const std::string& name, Transform* parent) {
    GameObject* o = engine.CreateObject(name, parent);
    if (!parent) o->SetShown(false);
    return o;
  });
  if (!json->is_object()) {
    reader.Expected("a scene {\"objects\": [object, …]}", *json);
  } else {
    for (const auto& [key, _] : json->items())
      if (key != "objects") reader.UnknownKey("a key of a scene file", key, {"objects"});
    // A scene without "objects" is valid and builds nothing.
    if (json->contains("objects")) {
      FieldReader::At at(reader, "objects");
      const DataValue& objects = (*json)["objects"];
      if (!objects.is_array()) {
        reader.Expected("an array of objects", objects);
      } else {
        for (size_t i = 0; i < objects.size(); ++i) {
          FieldReader::At element(reader, i);
          tree.BuildRoot(objects[i], "GameObject", false);
        }
      }
    }
  }
  // Runs even after a problem above, so that bad fields are reported in the same pass.
  tree.LoadFields();
  if (problems.size() != before) {
    for (GameObject* root : tree.roots()) engine.Destroy(root);
    return {};
  }
  if (activate) tree.ApplyActiveFlags();
  return tree.roots();
}

void InstallDataLoader() {
  SceneTable::SetFileLoader([](const SceneTable::Entry& entry, Scene& scene) {
    std::filesystem::path path = SceneFilePath(Paths::AssetsDir(), entry.name);
    std::error_code error;
    // A scene without a file is no error: false is returned and nothing is logged. The error_code
    // overload keeps a failed lookup from throwing.
    if (!std::filesystem::exists(path, error)) return false;
    Engine& engine = Engine::Current();
    if (&scene != &engine.activeScene()) {
      Log::Error("Scene file {} can only be built into the active scene", path.generic_string());
      return false;
    }
    DataProblems problems;
    LoadSceneFile(path, path.generic_string(), CurrentLibrary(), problems, true);
    for (const DataProblem& p : problems) Log::Error(p.Line());
    if (!problems.empty())
      Log::Error("Scene \"{}\" was not built from {}: the file has {} problem(s)", entry.name, path.generic_string(), problems.size());
    // True means the file was found and tried, not that it built: after a problem the scene gets
    // no objects from it.
    return true;
  });
}

} // namespace tf
