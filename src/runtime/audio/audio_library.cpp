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
  // In the recipes' order; songs have no clip here, but their recipe (made on first use).
  struct Clip {
    std::string name;
    std::shared_ptr<const AudioClip> made;
    std::shared_ptr<const SoundRecipe> song;
  };
  std::vector<Clip> clips;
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
    loaded.clips.resize(set.recipes.size());
    ParallelFor(int(loaded.clips.size()), [&](int i) {
      SoundRecipe& recipe = set.recipes[size_t(i)];
      LoadedFolder::Clip& clip = loaded.clips[size_t(i)];
      clip.name = recipe.name;
      if (recipe.music) clip.song = std::make_shared<const SoundRecipe>(std::move(recipe));
      else clip.made = std::make_shared<const AudioClip>(Synthesize(recipe));
    });
  }
  for (const std::string& error : loaded.errors) Log::Error("audio: {}", error);
  std::vector<std::string> names;
  for (const LoadedFolder::Clip& clip : loaded.clips) {
    if (clip.song) {
      Assets::AddLazy<AudioClip>(clip.name, [song = clip.song]() -> std::shared_ptr<const AudioClip> {
        return std::make_shared<const AudioClip>(Synthesize(*song));
      });
    } else {
      Assets::Add<AudioClip>(clip.name, clip.made);
    }
    names.push_back(clip.name);
  }
  return names;
}

size_t AudioLibrary::ReleaseUnusedSongs() { return Assets::ReleaseUnusedLazy<AudioClip>(); }

std::vector<std::string> AudioLibrary::Check(const std::filesystem::path& folder) {
  return ReadRecipeFolder(folder).errors;
}

} // namespace tf
