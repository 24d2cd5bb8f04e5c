#pragma once
// The table of scenes by name and build index, and how each is built when loaded. Scenes with a
// data file are built by the file loader (installed by the data layer); a code builder, when
// registered, runs after it. A scene with neither is an empty placeholder. The table starts
// empty: the game adds its build table and its development scenes.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

class Scene;

class SceneTable {
public:
  using Builder = std::function<void(Scene&)>;
  struct Entry {
    std::string name;
    int buildIndex = -1;  // -1: loadable by name only (development scenes)
    std::vector<Builder> builders;
  };

  /// The build table in index order, then the scenes loadable by name only, in the order added.
  static const std::vector<Entry>& Entries();
  static const Entry* Find(std::string_view name);
  static const Entry* Find(int buildIndex);
  /// Adds a scene: with a build index to the build table, without one loadable by name only. A
  /// name that is there already is kept as it is; a build index that is taken is refused (logged).
  static void AddScene(std::string name, int buildIndex = -1);
  /// Adds a code builder to an existing scene. Builders run in registration order.
  static void AddBuilder(std::string_view name, Builder builder);
  /// The file loader: returns true if it found and built a file for the scene. Set by the data layer.
  static void SetFileLoader(std::function<bool(const Entry&, Scene&)> loader);
  static void Build(const Entry& entry, Scene& scene);
  /// "a", "b", … of every scene, in table order (for usage messages).
  static std::string NamesList();
};

} // namespace tf
