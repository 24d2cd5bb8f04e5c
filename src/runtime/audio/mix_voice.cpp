#include "runtime/audio/mix_voice.h"

#include <cmath>

#include "runtime/math/vec.h"

namespace tf {
namespace {

// The end-of-clip rule: a looping voice wraps around, any other stops and rewinds to the start.
// True while the voice still plays.
bool SettleEnd(MixVoice& voice, size_t clipFrames) {
  if (voice.position < double(clipFrames)) return true;
  if (voice.loop && clipFrames > 0) {
    voice.position = std::fmod(voice.position, double(clipFrames));
    return true;
  }
  voice.playing = false;
  voice.position = 0;
  return false;
}

} // namespace

void MixVoiceInto(MixVoice& voice, float* out, int frames, float gain) {
  if (!voice.playing || !voice.clip) return;
  const AudioClip& clip = *voice.clip;
  const size_t clipFrames = clip.frames();
  const float* samples = clip.samples.data();
  const size_t stride = size_t(clip.channels);
  const bool stereo = clip.channels == 2;
  const double step = voice.pitch > 0 ? voice.pitch : 0;
  const float level = voice.volume * gain;

  for (int i = 0; i < frames; ++i) {
    if (!SettleEnd(voice, clipFrames)) return;
    // Linear interpolation between the two clip frames around the read position; past the last
    // frame a loop reads its first frame, anything else holds the last one.
    size_t at = size_t(voice.position);
    size_t next = at + 1 < clipFrames ? at + 1 : (voice.loop ? 0 : at);
    float t = float(voice.position - double(at));
    float left = Lerp(samples[at * stride], samples[next * stride], t);
    float right = stereo ? Lerp(samples[at * stride + 1], samples[next * stride + 1], t) : left;
    out[2 * i] += left * level;
    out[2 * i + 1] += right * level;
    voice.position += step;
  }
  SettleEnd(voice, clipFrames);
}

void AdvanceVoice(MixVoice& voice, double outputFrames) {
  if (!voice.playing || !voice.clip) return;
  voice.position += (voice.pitch > 0 ? double(voice.pitch) : 0.0) * outputFrames;
  SettleEnd(voice, voice.clip->frames());
}

} // namespace tf
