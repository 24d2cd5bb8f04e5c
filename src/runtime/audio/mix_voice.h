#pragma once
// One playing sound inside the mixer: a clip, a read position and how to play it. The functions
// here are the mixing rules (resampling, volume, looping, end of clip); the device callback and
// the headless clock both go through them, so what is heard and what is counted agree.
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/object.h"

namespace tf {

struct MixVoice {
  /// Owned here so that the audio thread never frees a clip; changed only by the game thread,
  /// under the mixer's lock.
  std::shared_ptr<const AudioClip> clip;
  /// Read position in clip frames (fractional: pitch resamples).
  double position = 0;
  /// 0..1, before the listener volume.
  float volume = 1;
  /// Playback rate: 2 plays twice as fast and an octave higher; 0 holds the position.
  float pitch = 1;
  bool loop = false;
  /// Mixed and advanced. Turns false when a non-looping clip has played through.
  bool playing = false;

  // --- bookkeeping of the game thread ---
  bool inUse = false;
  /// A fire-and-forget sound: freed once it stops.
  bool oneShot = false;
  /// Volume of a one-shot relative to its source's volume.
  float oneShotScale = 1;
  /// The SoundPlayer this voice belongs to; null for one-shots not tied to an object.
  ObjectId owner;
};

/// Adds `frames` output frames of `voice` (times `gain`) to interleaved stereo `out` and advances
/// it. A mono clip goes to both channels.
void MixVoiceInto(MixVoice& voice, float* out, int frames, float gain);
/// Advances `voice` by `outputFrames` without producing sound (headless).
void AdvanceVoice(MixVoice& voice, double outputFrames);

} // namespace tf
