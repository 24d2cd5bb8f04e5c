#pragma once
// Scene files: assets/scenes/<Scene Name>.json, {"objects": [object, …]} with the scene's root objects
// in order (the object format is that of templates, see docs/data.md).
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "runtime/core/field_reader.h"
#include "runtime/data/library_scope.h"
#include "runtime/data/problem.h"

namespace tf {

class GameObject;

/// The file of scene `sceneName` in `assetsDir`.
std::filesystem::path SceneFilePath(const std::filesystem::path& assetsDir, std::string_view sceneName);

/// Builds scene file `path` (called `file` in messages) in the current engine's active scene, with
/// `library` for templates and records. With `activate`, the objects are shown as the file says once
/// every field is set (their components get OnCreate and OnEnable then); without, they stay hidden and
/// no game code runs (the data check). A file with a problem builds nothing (what was made is
/// destroyed). Returns the roots built, in order.
std::vector<GameObject*> LoadSceneFile(const std::filesystem::path& path, const std::string& file, const LibraryScope& library,
                                       DataProblems& problems, bool activate);

/// LoadSceneFile on a parsed file (ParseDataText): the same checks, the same result.
std::vector<GameObject*> LoadSceneData(const DataValue& json, const std::string& file, const LibraryScope& library,
                                       DataProblems& problems, bool activate);

/// Lets the scene table build scenes from their files: loading scene NAME builds
/// Paths::AssetsDir()/scenes/NAME.json when it exists (problems are logged and the file then builds
/// nothing), with the current engine's library (Templates) loaded on first need. Code builders of
/// the scene still run after it. Call once at start-up.
void InstallDataLoader();

} // namespace tf
