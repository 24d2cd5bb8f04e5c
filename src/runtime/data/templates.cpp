/*
 * Loads the asset library when it is first needed and answers template lookups from it. The
 * library is kept as a system of the engine, where later calls find it again and with which it is
 * destroyed.
 */
#include "runtime/data/templates.h"

#include <memory>

#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/data/library.h"
#include "runtime/data/suggest.h"

namespace tf {
namespace {

// Holds the library for the lifetime of its engine (the template objects live in that engine).
class LibrarySystem final : public EngineSystem {
public:
  explicit LibrarySystem(std::unique_ptr<Library> l) : library(std::move(l)) {}
  std::unique_ptr<Library> library;
};

} // namespace

const Library& CurrentLibrary() {
  Engine& engine = Engine::Current();
  if (auto* system = engine.Get<LibrarySystem>()) return *system->library;
  const std::filesystem::path& dir = Paths::AssetsDir();
  std::error_code error;
  // Only logged: loading goes on and its result is stored, so the message appears once per engine
  // and not at each lookup.
  if (!std::filesystem::is_directory(dir, error))
    Log::Error("The assets folder '{}' does not exist: no templates or records are loaded (choose it with --assets DIR)",
               dir.generic_string());
  DataProblems problems;
  std::unique_ptr<Library> library = Library::Load(dir, problems);
  for (const DataProblem& p : problems) Log::Error(p.Line());
  // Has to come before the next statement, which moves the library into the engine.
  library->Publish();
  return *engine.Add(std::make_unique<LibrarySystem>(std::move(library)))->library;
}

GameObject* Templates::Find(std::string_view name) {
  const Library& library = CurrentLibrary();
  GameObject* found = library.FindTemplate(name);
  if (!found) {
    // Tells a template whose file had problems from a name that does not exist; only the latter
    // gets a spelling suggestion.
    std::string refused = library.RefusedFile(name);
    if (!refused.empty()) Log::Error("Template '{}' is refused: see the problems of {}", name, refused);
    else Log::Error("There is no template '{}'{}", name, SuggestName(name, library.TemplateNames()));
  }
  return found;
}

std::vector<std::string> Templates::Names() { return CurrentLibrary().TemplateNames(); }

} // namespace tf
