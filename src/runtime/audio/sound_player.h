#pragma once
// A sound emitter on a game object: plays one clip at a time (optionally looping), plus any number
// of one-shots over it. Playback runs in the AudioMixer; this component holds what data files set
// and forwards the operations.
//
//   auto* source = object->AddComponent<SoundPlayer>();
//   source->clip = Assets::Find<AudioClip>("engine idle");
//   source->loop = true;
//   source->Play();
//
// - `Play` always starts the clip from its beginning. It does nothing without a clip or while the
//   component is not active and enabled.
// - `Pause` keeps the position and `UnPause` continues from it; `isPlaying` is false while paused.
// - A non-looping clip stops by itself after `clip->length() / pitch` seconds of unscaled time.
// - `playOnCreation`: the clip plays each time the component becomes active and enabled (when it
//   is created, and again when a pooled object is shown). Hiding or disabling it stops it.
// - `volume` (0..1), `pitch` (>= 0) and `loop` may change while playing; they take effect at the
//   end of the frame. A new `clip` takes effect at the next `Play`.
// - One-shots (`PlayOneShot`) follow the source's volume and pitch, do not count for `isPlaying`,
//   and end with `Stop`, with hiding and with the source's destruction.
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/component.h"

namespace tf {

class SoundPlayer : public Component {
  TF_COMPONENT(SoundPlayer)
public:
  template <class F> static void Fields(F& f) {
    f.Field("clip", &SoundPlayer::clip);
    f.Field("volume", &SoundPlayer::volume).Range(0, 1);
    f.Field("pitch", &SoundPlayer::pitch).Range(0.1, 4);
    f.Field("loop", &SoundPlayer::loop);
    f.Field("playOnCreation", &SoundPlayer::playOnCreation);
    f.Method("Play", &SoundPlayer::Play);
    f.Method("Stop", &SoundPlayer::Stop);
    f.Method("Pause", &SoundPlayer::Pause);
    f.Method("UnPause", &SoundPlayer::UnPause);
  }

  std::shared_ptr<const AudioClip> clip;
  /// 0..1 (values outside are clamped when mixed).
  float volume = 1;
  /// Playback rate and pitch: 2 is twice as fast and an octave higher. Negative counts as 0.
  float pitch = 1;
  bool loop = false;
  bool playOnCreation = true;

  void Play();
  void Stop();
  void Pause();
  void UnPause();
  /// Playing and not paused.
  bool isPlaying() const;
  /// Position in the clip, in seconds of the clip (at pitch 2 it runs twice as fast); 0 when stopped.
  float time() const;
  /// Plays `oneShot` once over whatever this source plays, at `volumeScale` × `volume`. Null: nothing.
  void PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale = 1);

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

private:
  int voice_ = -1;  // this source's voice in the current engine's mixer, once it has played
  bool paused_ = false;
};

/// Plays `clip` once on a new object "Instant Sound" in the active scene, destroyed after the
/// clip's length; nothing when `clip` is null. The object (not the mixer) owns the sound, so it
/// goes when the scene does.
void PlayInstantSound(const std::shared_ptr<const AudioClip>& clip);

} // namespace tf
