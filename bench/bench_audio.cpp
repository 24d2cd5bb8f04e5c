// Audio costs: synthesizing the whole clip library at start-up (budget: well under 100 ms), and
// mixing one device buffer with many voices (the audio callback's share of a frame).
#include <benchmark/benchmark.h>

#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/sound_player.h"
#include "runtime/audio/sound_recipe.h"
#include "runtime/audio/synthesizer.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "support/build_paths.h"

namespace tf {
namespace {

const std::string kAudioDir = (tf::test::SourceDir() / "assets" / "audio").string();

// Reading and synthesizing every recipe, uncached: what the first AudioMixer::Install costs.
void SynthesizeLibrary(benchmark::State& state) {
  double seconds = 0;
  for (auto _ : state) {
    RecipeSet set = ReadRecipeFolder(kAudioDir);
    seconds = 0;
    for (const SoundRecipe& recipe : set.recipes) {
      AudioClip clip = Synthesize(recipe);
      seconds += clip.length();
      benchmark::DoNotOptimize(clip.samples.data());
    }
  }
  state.counters["audio_seconds"] = seconds;
}
BENCHMARK(SynthesizeLibrary)->Unit(benchmark::kMillisecond);

// One 512-frame device buffer with N voices at assorted pitches.
void MixBuffer(benchmark::State& state) {
  Log::SetQuiet(true);
  Engine engine;
  AudioMixer& mixer = AudioMixer::Current();
  auto clip = std::make_shared<AudioClip>();
  clip->samples.resize(AudioClip::kSampleRate);
  for (size_t k = 0; k < clip->samples.size(); ++k) clip->samples[k] = float(k % 200) / 400.0f - 0.25f;
  for (int i = 0; i < state.range(0); ++i) {
    auto* source = engine.CreateObject("voice")->AddComponent<SoundPlayer>();
    source->clip = clip;
    source->loop = true;
    source->volume = 0.05f;
    source->pitch = 0.5f + 0.03f * float(i);
    source->Play();
  }
  mixer.Sync();
  std::vector<float> out(2 * 512);
  for (auto _ : state) {
    mixer.MixInto(out.data(), 512);
    benchmark::DoNotOptimize(out.data());
  }
}
BENCHMARK(MixBuffer)->Arg(32)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace tf

BENCHMARK_MAIN();
