#pragma once
// Shared by the audio tests: small known clips and an engine with a silent mixer.
#include <memory>
#include <vector>

#include "runtime/audio/audio_mixer.h"
#include "runtime/audio/sound_player.h"
#include "support/engine_harness.h"

namespace tf::test {

/// Mono clip whose frame k holds k × step (values stay below the soft clipper's knee).
inline std::shared_ptr<const AudioClip> RampClip(size_t frames, float step = 0.01f) {
  auto clip = std::make_shared<AudioClip>();
  for (size_t k = 0; k < frames; ++k) clip->samples.push_back(float(k) * step);
  return clip;
}

inline std::shared_ptr<const AudioClip> ConstantClip(size_t frames, float value, int channels = 1) {
  auto clip = std::make_shared<AudioClip>();
  clip->channels = channels;
  clip->samples.assign(frames * size_t(channels), value);
  return clip;
}

/// One second of silence-free sound, for timing tests.
inline std::shared_ptr<const AudioClip> OneSecondClip() { return ConstantClip(AudioClip::kSampleRate, 0.1f); }

class AudioTest : public EngineTest {
protected:
  AudioMixer& mixer = AudioMixer::Current();

  /// A new active source playing nothing yet (play-on-creation off).
  SoundPlayer* NewSource(std::shared_ptr<const AudioClip> clip, std::string name = "source") {
    GameObject* object = engine.CreateObject(std::move(name));
    auto* source = object->AddComponent<SoundPlayer>();
    source->playOnCreation = false;
    source->clip = std::move(clip);
    return source;
  }

  /// Hands the sources' settings over, then mixes `frames` frames: interleaved left, right.
  std::vector<float> Mix(int frames) {
    mixer.Sync();
    std::vector<float> out(2 * size_t(frames), -99.0f);
    mixer.MixInto(out.data(), frames);
    return out;
  }
  static std::vector<float> Left(const std::vector<float>& stereo) {
    std::vector<float> out;
    for (size_t i = 0; i < stereo.size(); i += 2) out.push_back(stereo[i]);
    return out;
  }
};

} // namespace tf::test
