#pragma once
// The game's clips, synthesized from the recipe files of assets/audio (sound_recipe.h) and
// registered in Assets by name: `Assets::Find<AudioClip>("gun shot")`.
//
// AudioMixer::Install loads Paths::AssetsDir()/audio; tests that need the clips without a mixer
// call Load themselves with the shipped assets folder's audio/.
#include <filesystem>
#include <string>
#include <vector>

namespace tf {

class AudioLibrary {
public:
  /// Synthesizes every clip of `folder` and registers it in Assets; returns the names registered.
  /// Songs (clips marked music: 4.5 and 5.3 MB, where an effect is a few hundred KB) are
  /// registered to be synthesized on their first Find instead, so that a run holds only the songs
  /// its scenes play. Cached per folder for the life of the process: a later call (a new engine,
  /// a test) registers the same clips again without synthesizing the effects again. Every problem
  /// is logged with its file, JSON path and what was expected; a faulty clip is left out and the
  /// others still load.
  static std::vector<std::string> Load(const std::filesystem::path& folder);
  /// Lets go of the songs nothing but the asset table holds (the scenes that played them are
  /// gone); the next Find synthesizes them again, the same samples. Returns how many went.
  static size_t ReleaseUnusedSongs();
  /// Every problem in the recipe files of `folder`, without synthesizing (for a data check).
  static std::vector<std::string> Check(const std::filesystem::path& folder);
};

} // namespace tf
