#pragma once
// Where the game keeps its files: the data folder (save file "Data1", the log, settings, schedules)
// and the assets folder (scene and template files). Both are set once at start-up by the executable
// (from --data-dir / --assets) or by a test; game code only reads them.
#include <filesystem>

namespace tf {

class Paths {
public:
  /// The app's persistent data folder. Created on first use if missing.
  static const std::filesystem::path& DataDir();
  static void SetDataDir(std::filesystem::path dir);
  /// SDL's per-user preference folder for "Treadfire" (e.g. ~/.local/share/Treadfire/).
  static std::filesystem::path DefaultDataDir();

  /// The folder that holds scenes/, templates/ and the art and sound descriptions: --assets, else
  /// "assets" in the working folder, else the assets folder beside the executable's folder.
  static const std::filesystem::path& AssetsDir();
  static void SetAssetsDir(std::filesystem::path dir);
};

} // namespace tf
