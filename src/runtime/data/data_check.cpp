/*
 * Checks an assets folder by loading it the way the runtime data loaders do and keeping only the
 * problems they note. The engine is created first, then the assets are registered, then the
 * library is loaded, and the scene files are read last because they are resolved against that
 * library. One problem list runs through these steps and decides both the summary line and the
 * return value.
 */
#include "runtime/data/data_check.h"

#include <fmt/format.h>

#include "runtime/core/engine.h"
#include "runtime/core/scene_table.h"
#include "runtime/data/data_files.h"
#include "runtime/data/library.h"
#include "runtime/data/scene_file.h"
#include "runtime/data/suggest.h"

namespace tf {

int RunDataCheck(const std::filesystem::path& assetsDir, std::ostream& out, const AssetRegistration& registerAssets) {
  Engine engine(EngineConfig{.headless = true});
  if (registerAssets) registerAssets(assetsDir);
  DataProblems problems;
  size_t files = 0;
  std::error_code error;
  if (!std::filesystem::is_directory(assetsDir, error)) {
    problems.push_back({assetsDir.generic_string(), "", "expected a folder of data files (scenes/, templates/, …), got none there"});
  } else {
    std::unique_ptr<Library> library = Library::Load(assetsDir, problems);
    files = library->fileCount();
    std::vector<std::string> sceneNames;
    for (const SceneTable::Entry& e : SceneTable::Entries()) sceneNames.push_back(e.name);
    for (const auto& path : ListDataFiles(assetsDir / "scenes", problems)) {
      ++files;
      std::string file = path.generic_string();
      std::string name = path.stem().string();
      // A scene missing from the table is still loaded below, so problems inside the file show up
      // in the same run.
      if (!SceneTable::Find(name))
        problems.push_back({file, "", fmt::format("expected the file of a scene in the scene table, got \"{}\"{}", name,
                                                  SuggestName(name, sceneNames))});
      // The built objects serve only to reveal problems; destroying the roots at once keeps scenes
      // from piling up in the engine.
      for (GameObject* root : LoadSceneFile(path, file, *library, problems, false)) engine.Destroy(root);
    }
  }
  for (const DataProblem& p : problems) out << p.Line() << '\n';
  if (problems.empty())
    out << fmt::format("data check: {} files in {}, no problems\n", files, assetsDir.generic_string());
  else
    out << fmt::format("data check: {} problem(s) in {}\n", problems.size(), assetsDir.generic_string());
  return problems.empty() ? 0 : 1;
}

} // namespace tf
