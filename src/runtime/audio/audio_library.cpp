#include "runtime/audio/audio_library.h"

#include <map>
#include <memory>

#include "runtime/audio/sound_recipe.h"
#include "runtime/audio/synthesizer.h"
#include "runtime/core/assets.h"
#include "runtime/core/log.h"
#include "runtime/core/parallel_for.h"

namespace tf {
namespace {

struct LoadedFolder {
  std::vector<std::pair<std::string, std::shared_ptr<const AudioClip>>> clips;
  std::vector<std::string> errors;
};

// Keyed by the folder as given: the same text means the same files within one run.
std::map<std::string, LoadedFolder>& Cache() {
  static std::map<std::string, LoadedFolder> cache;
  return cache;
}

} // namespace

std::vector<std::string> AudioLibrary::Load(const std::filesystem::path& folder) {
  auto [it, fresh] = Cache().try_emplace(folder.lexically_normal().string());
  LoadedFolder& loaded = it->second;
  if (fresh) {
    RecipeSet set = ReadRecipeFolder(folder);
    loaded.errors = std::move(set.errors);
    // The clips are independent: synthesized side by side, kept in the recipes' order.
    std::vector<std::shared_ptr<const AudioClip>> clips(set.recipes.size());
    ParallelFor(int(clips.size()), [&](int i) { clips[size_t(i)] = std::make_shared<const AudioClip>(Synthesize(set.recipes[size_t(i)])); });
    for (size_t i = 0; i < clips.size(); ++i) loaded.clips.emplace_back(set.recipes[i].name, std::move(clips[i]));
  }
  for (const std::string& error : loaded.errors) Log::Error("audio: {}", error);
  std::vector<std::string> names;
  for (const auto& [name, clip] : loaded.clips) {
    Assets::Add<AudioClip>(name, clip);
    names.push_back(name);
  }
  return names;
}

std::vector<std::string> AudioLibrary::Check(const std::filesystem::path& folder) {
  return ReadRecipeFolder(folder).errors;
}

} // namespace tf
