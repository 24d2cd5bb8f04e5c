#pragma once
// The templates of the assets folder (assets/templates/<name>.json), by name, for code that clones
// them: Instantiate(*Templates::Find("enemy_light"), position). Fields refer to templates directly
// ({"template": "enemy_light"}) and need no lookup.
//
// The first use in an engine loads the whole library of Paths::AssetsDir() (named colours and curves,
// records, templates) into that engine's template store, logs every problem, and registers the records,
// colours and curves in Assets. A later engine loads its own copy.
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class GameObject;
class Library;

class Templates {
public:
  /// The template's root object (owned by the engine's template store; valid while the engine
  /// lives), or null (logged) when there is none of that name or its file was refused.
  static GameObject* Find(std::string_view name);
  /// Every loaded template's name, sorted.
  static std::vector<std::string> Names();
};

/// The library of the current engine, loaded on first use as described above.
const Library& CurrentLibrary();

} // namespace tf
