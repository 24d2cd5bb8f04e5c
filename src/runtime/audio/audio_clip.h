#pragma once
// A sound in memory: float samples in [-1, 1] at 44 100 frames per second, mono or stereo
// (interleaved left, right). Clips are shared, immutable assets: `Assets::Add<AudioClip>(name, clip)`
// registers one, sources and one-shots hold `std::shared_ptr<const AudioClip>`.
#include <cstddef>
#include <vector>

namespace tf {

struct AudioClip {
  static constexpr int kSampleRate = 44100;

  /// 1 (mono) or 2 (stereo).
  int channels = 1;
  /// frames() * channels values, interleaved.
  std::vector<float> samples;
  /// Heard under the music volume (songs); every other clip is under the effects volume.
  bool music = false;

  size_t frames() const { return channels > 0 ? samples.size() / size_t(channels) : 0; }
  /// Duration at pitch 1, in seconds.
  float length() const { return float(double(frames()) / kSampleRate); }
};

} // namespace tf
