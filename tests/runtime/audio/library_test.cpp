// The synthesized clip library: every clip the game names exists, sounds, differs from the others,
// loops cleanly where it loops, and comes out the same on every run.
#include <algorithm>
#include <cmath>

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "runtime/audio/audio_library.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/sound_recipe.h"
#include "runtime/audio/synthesizer.h"
#include "runtime/core/assets.h"
#include "runtime/core/engine.h"
#include "runtime/core/paths.h"
#include "support/collected_log.h"
#include "support/shipped_assets.h"

namespace tf::test {
namespace {

const std::string kAudioDir = (ShippedAssets() / "audio").string();

// The names are the keys of the asset table, spelled exactly as in the lookups. A clip is checked
// for presence, loudness and distinctness only if it is listed here.
const std::vector<std::string> kGameClips = {
    "gun shot", "explosion", "pickup", "engine idle", "engine driving", "ui click", "menu music",
    "level music", "hit", "bullet enemy", "coin", "countdown beep", "win", "lose", "repair offer"};
// Clips named here must also pass the seam test, so a new looping clip belongs in both lists.
const std::vector<std::string> kLoops = {"engine idle", "engine driving", "menu music", "level music"};

// Takes absolute values, so a clip that swings only below zero counts as loud too. A clip without
// samples gives 0.
float Peak(const AudioClip& clip) {
  float peak = 0;
  for (float s : clip.samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

// Largest jump between neighbouring frames of channel `c` inside the clip.
float LargestStep(const AudioClip& clip, int c) {
  // Samples are interleaved: channel c of frame k sits at k * channels + c, so the right channel
  // of stereo frame 3 is sample 7. With fewer than two frames there is no neighbour and the result
  // is 0.
  float largest = 0;
  for (size_t k = 1; k < clip.frames(); ++k)
    largest = std::max(largest, std::fabs(clip.samples[k * clip.channels + c] - clip.samples[(k - 1) * clip.channels + c]));
  return largest;
}

// The jump from the last frame back to the first, as a loop plays it.
float SeamStep(const AudioClip& clip, int c) {
  // Needs at least one frame, since it reads both the first and the last. For a clip ending at 0.3
  // and starting at 0 the jump is 0.3.
  return std::fabs(clip.samples[c] - clip.samples[(clip.frames() - 1) * clip.channels + c]);
}

// CollectedLog is a base class, so it is in place before SetUp runs and errors logged while
// loading end up in the list the tests look at.
class LibraryTest : public ::testing::Test, protected CollectedLog {
protected:
  // The returned names are kept so that a later load can be compared with this one.
  void SetUp() override { names = AudioLibrary::Load(kAudioDir); }
  std::vector<std::string> names;
};

TEST_F(LibraryTest, EveryClipTheGameNamesExistsSoundsAndIsDistinct) {
  // The message after << is evaluated only when the check fails, so front() is not called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
  EXPECT_TRUE(AudioLibrary::Check(kAudioDir).empty());
  std::vector<std::shared_ptr<const AudioClip>> clips;
  for (const std::string& name : kGameClips) {
    auto clip = Assets::Find<AudioClip>(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_GT(clip->length(), 0.03f) << name;
    EXPECT_GT(Peak(*clip), 0.1f) << name << " is (nearly) silent";
    EXPECT_LE(Peak(*clip), 1.0f) << name;
    // Each clip is compared with all those before it, 105 pairs for fifteen clips, so two names
    // that lead to the same sound are caught.
    for (const auto& other : clips) EXPECT_NE(clip->samples, other->samples) << name;
    clips.push_back(clip);
  }
}

// Songs are synthesized when first found, and let go once nothing but the asset table holds them;
// found again, they are the same samples.
TEST_F(LibraryTest, SongsAreMadeOnFirstUseAndLetGoWhenNothingHoldsThem) {
  // An earlier test in the same process may have left songs in memory. Clearing them first makes
  // the count of exactly one further down hold.
  AudioLibrary::ReleaseUnusedSongs();
  std::shared_ptr<const AudioClip> song = Assets::Find<AudioClip>("menu music");
  ASSERT_TRUE(song);
  EXPECT_TRUE(song->music);
  // A weak pointer does not count as a holder, so it can watch the clip without keeping it alive.
  std::weak_ptr<const AudioClip> held = song;
  // A copy of the samples, not a reference: it must outlast the clip to be compared with the song
  // made anew.
  const std::vector<float> samples = song->samples;
  EXPECT_EQ(AudioLibrary::ReleaseUnusedSongs(), 0u) << "a song still held stays";
  EXPECT_EQ(Assets::Find<AudioClip>("menu music"), song);
  // Drops the test's only strong pointer; from here on the release is free to take the song.
  song.reset();
  EXPECT_EQ(AudioLibrary::ReleaseUnusedSongs(), 1u);
  EXPECT_TRUE(held.expired()) << "its samples are still in memory";
  std::shared_ptr<const AudioClip> again = Assets::Find<AudioClip>("menu music");
  ASSERT_TRUE(again);
  EXPECT_EQ(again->samples, samples);
  // Effects are made at once and kept.
  std::weak_ptr<const AudioClip> effect = Assets::Find<AudioClip>("gun shot");
  AudioLibrary::ReleaseUnusedSongs();
  EXPECT_FALSE(effect.expired());
}

TEST_F(LibraryTest, MusicLoopsAreStereoTunesOfEightToSixteenSeconds) {
  for (const char* name : {"menu music", "level music"}) {
    auto clip = Assets::Find<AudioClip>(name);
    ASSERT_TRUE(clip) << name;
    EXPECT_EQ(clip->channels, 2) << name;
    EXPECT_GE(clip->length(), 8) << name;
    EXPECT_LE(clip->length(), 16) << name;
  }
}

TEST_F(LibraryTest, LoopsHaveNoSeam) {
  // The limit is relative because a noisy clip has large steps anyway: the wrap is inaudible as a
  // click if it jumps no further than the sound does by itself. Channels are checked one by one,
  // as a seam in one could hide behind the other.
  for (const std::string& name : kLoops) {
    auto clip = Assets::Find<AudioClip>(name);
    ASSERT_TRUE(clip) << name;
    for (int c = 0; c < clip->channels; ++c)
      EXPECT_LE(SeamStep(*clip, c), LargestStep(*clip, c)) << name << ": the wrap jumps further than any step inside";
  }
}

TEST_F(LibraryTest, LoadingAgainRegistersTheSameClipsWithoutSynthesizing) {
  auto before = Assets::Find<AudioClip>("coin");
  EXPECT_EQ(AudioLibrary::Load(kAudioDir), names);
  // Compares the pointers, not the samples, so a clip synthesized again with equal content would
  // fail.
  EXPECT_EQ(Assets::Find<AudioClip>("coin"), before) << "the cached clip object is shared";
}

TEST_F(LibraryTest, InstallAddsOneMixerAndTheClipsOfTheAssetsFolder) {
  // The assets folder is a process-wide setting; it is remembered here and put back at the end for
  // the tests that follow.
  const std::filesystem::path previous = Paths::AssetsDir();
  Engine engine;
  Paths::SetAssetsDir(ShippedAssets());
  AudioMixer& mixer = AudioMixer::Install(engine, false);
  // Installing twice must hand back the mixer already in the engine, as a second one would split
  // the playing sounds between them.
  EXPECT_EQ(&AudioMixer::Install(engine, false), &mixer);
  EXPECT_EQ(&AudioMixer::Current(), &mixer);
  EXPECT_FALSE(mixer.deviceOpen());
  EXPECT_TRUE(errors.empty());

  // A missing folder is logged and not thrown. No error had been collected before, so the single
  // entry comes from this call.
  Paths::SetAssetsDir("/nonexistent/assets");
  AudioMixer::Install(engine, false);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_THAT(errors[0], ::testing::HasSubstr("audio: /nonexistent/assets/audio: expected a folder of sound recipes"));
  Paths::SetAssetsDir(previous);
}

TEST(Synthesizer, SameRecipeSameSamples) {
  RecipeSet set = ReadRecipeFolder(kAudioDir);
  ASSERT_TRUE(set.errors.empty());
  for (const SoundRecipe& recipe : set.recipes) {
    if (recipe.name != "explosion" && recipe.name != "engine driving") continue;  // noise-heavy ones
    // The samples must match bit for bit within one process, so the noise may not draw on a
    // generator whose state carries over from one call to the next.
    EXPECT_EQ(Synthesize(recipe).samples, Synthesize(recipe).samples) << recipe.name;
  }
}

TEST(Synthesizer, SteadySineHasItsFrequencyAndGain) {
  // With no attack, no decay and full sustain, the gain alone sets the level. At 44100 frames a
  // second, 0.1 seconds makes 4410 frames.
  RecipeSet set = ReadRecipes(nlohmann::json::parse(R"({"clips": [{"name": "tone", "seconds": 0.1, "parts": [
      {"wave": "sine", "frequency": 441, "attack": 0, "decay": 0, "sustain": 1, "gate": 1, "gain": 0.4}]}]})"),
                              "tone.json");
  ASSERT_TRUE(set.errors.empty()) << set.errors.front();
  AudioClip clip = Synthesize(set.recipes.at(0));
  ASSERT_EQ(clip.frames(), 4410u);
  // 441 Hz is one cycle per 100 frames.
  EXPECT_NEAR(clip.samples[25], 0.4f, 1e-4f);
  // Half a cycle in, the sine is back at zero.
  EXPECT_NEAR(clip.samples[50], 0.0f, 1e-4f);
  // Frame 175 is one and three quarter cycles in, where the sine is at its lowest.
  EXPECT_NEAR(clip.samples[175], -0.4f, 1e-4f);
}

TEST(Synthesizer, NotesStartOnTheirSteps) {
  // At tempo 120 a beat lasts 0.5 seconds and a step of half a beat 0.25. A4 starts at 0, the rest
  // at 0.25, and x at 0.5 for two steps, which fills the second.
  RecipeSet set = ReadRecipes(nlohmann::json::parse(R"({"clips": [{"name": "beeps", "tempo": 120, "beats": 2, "parts": [
      {"wave": "square", "attack": 0, "decay": 0.01, "release": 0, "gain": 0.3, "step": 0.5, "notes": "A4 . x:2"}]}]})"),
                              "beeps.json");
  ASSERT_TRUE(set.errors.empty()) << set.errors.front();
  AudioClip clip = Synthesize(set.recipes.at(0));
  ASSERT_EQ(clip.frames(), size_t(AudioClip::kSampleRate));  // 2 beats at 120 bpm
  auto loudness = [&](double from, double to) {
    float peak = 0;
    // The end of the window is left out, so the one from 0.05 to 0.5 stops just before the frame
    // on which the third step starts.
    for (size_t k = size_t(from * AudioClip::kSampleRate); k < size_t(to * AudioClip::kSampleRate); ++k)
      peak = std::max(peak, std::fabs(clip.samples[k]));
    return peak;
  };
  EXPECT_GT(loudness(0, 0.01), 0.2f) << "first step";
  EXPECT_EQ(loudness(0.05, 0.5), 0) << "decayed, then a rest";
  EXPECT_GT(loudness(0.5, 0.51), 0.2f) << "third step";
}

TEST(NoteFrequency, NamesToHertz) {
  EXPECT_FLOAT_EQ(*NoteFrequency("A4"), 440);
  // C4 lies nine semitones below A4: 440 * 2^(-9/12) = 261.626. C-1 is five octaves lower still,
  // 261.626 / 32 = 8.176, and shows that the octave may be negative.
  EXPECT_NEAR(*NoteFrequency("C4"), 261.626f, 1e-3f);
  EXPECT_FLOAT_EQ(*NoteFrequency("A#4"), *NoteFrequency("Bb4"));
  EXPECT_FLOAT_EQ(*NoteFrequency("A5"), 880);
  EXPECT_NEAR(*NoteFrequency("C-1"), 8.176f, 1e-3f);
  // Refused are an empty name, unknown letters, a missing octave, an octave of two digits, a
  // lower-case letter and an unknown accidental.
  for (const char* bad : {"", "H4", "A", "A10", "a4", "A#", "Ax4"}) EXPECT_FALSE(NoteFrequency(bad)) << bad;
}

} // namespace
} // namespace tf::test
