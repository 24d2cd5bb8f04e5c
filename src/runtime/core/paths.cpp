#include "runtime/core/paths.h"

#include <SDL_filesystem.h>
#include <SDL_stdinc.h>

namespace tf {
namespace {
std::filesystem::path& DataDirStorage() {
  static std::filesystem::path dir;
  return dir;
}
// Without --assets: "assets" of the working folder, else the one beside the executable's folder
// (build/treadfire next to assets/ in a checkout), so the game runs from any folder.
std::filesystem::path DefaultAssetsDir() {
  std::error_code ignored;
  if (std::filesystem::is_directory("assets", ignored)) return "assets";
  if (char* base = SDL_GetBasePath()) {
    std::filesystem::path exe = base;
    SDL_free(base);
    for (const std::filesystem::path& candidate : {exe / "assets", exe.parent_path().parent_path() / "assets"})
      if (std::filesystem::is_directory(candidate, ignored)) return candidate;
  }
  return "assets";
}

std::filesystem::path& AssetsDirStorage() {
  static std::filesystem::path dir = DefaultAssetsDir();
  return dir;
}
} // namespace

std::filesystem::path Paths::DefaultDataDir() {
  char* pref = SDL_GetPrefPath("", "Treadfire");
  if (!pref) return std::filesystem::current_path() / "treadfire-data";
  std::filesystem::path dir = pref;
  SDL_free(pref);
  return dir;
}

const std::filesystem::path& Paths::DataDir() {
  std::filesystem::path& dir = DataDirStorage();
  if (dir.empty()) dir = DefaultDataDir();
  std::error_code ignored;
  std::filesystem::create_directories(dir, ignored);
  return dir;
}

void Paths::SetDataDir(std::filesystem::path dir) { DataDirStorage() = std::move(dir); }
const std::filesystem::path& Paths::AssetsDir() { return AssetsDirStorage(); }
void Paths::SetAssetsDir(std::filesystem::path dir) { AssetsDirStorage() = std::move(dir); }

} // namespace tf
