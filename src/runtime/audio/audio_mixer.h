#pragma once
// The audio mixer, an engine system. Every playing SoundPlayer and every one-shot sound is a voice
// here; voices are mixed to 44 100 Hz interleaved stereo float with pitch (linear-interpolated
// resampling), volume, looping, the listener volume and a soft clipper.
//
// Threads: with a device, SDL's audio thread calls MixInto. The game thread changes voices only
// under the mixer's lock (source operations, and Sync once a frame in OnRender); the audio thread
// never allocates and never frees a clip.
// Without a device (headless runs, tests, or no sound hardware), OnRender advances the voices by
// the frame's unscaled time, so `isPlaying`, `time` and clip lengths hold as if the sound were heard.
// Time: sound follows unscaled time. A time scale of 0 (the game's pause) does not pause sources;
// code that wants silence while paused pauses its sources. SetOutputPaused holds everything
// (for the window losing focus).
//
// Game code:
//   AudioMixer::PlayClip(Assets::Find<AudioClip>("coin"));   // one-shot, not tied to an object
//   AudioMixer::SetListenerVolume(0.5f);                       // global volume, 0..1
//   AudioMixer::SetKindVolume(SoundKind::Music, 0.3f);          // the songs only, 0..1
#include <memory>
#include <mutex>
#include <vector>

#include "runtime/audio/audio_clip.h"
#include "runtime/audio/mix_voice.h"
#include "runtime/core/engine_system.h"

namespace tf {

class Engine;
class SoundPlayer;

/// The two volumes a player sets: songs (clips marked music) and everything else.
enum class SoundKind { Music, Effects };

class AudioMixer : public EngineSystem {
public:
  static constexpr int kSampleRate = AudioClip::kSampleRate;

  /// Adds a mixer to `engine` (once; later calls return the same mixer) and registers the
  /// synthesized clip library (`Paths::AssetsDir()/audio`, see AudioLibrary) in Assets. With
  /// `openDevice` it opens SDL's default audio device; when there is none it logs that and runs
  /// silent, exactly like headless.
  static AudioMixer& Install(Engine& engine, bool openDevice);
  /// The mixer of the current engine. When none was installed (tests of game code), a silent one
  /// is added, so sources always advance.
  static AudioMixer& Current();

  /// Global volume after every source, clamped to 0..1 (1 at start).
  static void SetListenerVolume(float volume);
  static float listenerVolume();
  /// Volume of one kind of sound, on top of the listener volume, clamped to 0..1 (1 at start).
  /// A voice's kind is its clip's (`AudioClip::music`).
  static void SetKindVolume(SoundKind kind, float volume);
  static float kindVolume(SoundKind kind);
  /// Plays `clip` once at `volume` (0..1) and `pitch`, tied to no object. A null clip does nothing.
  static void PlayClip(std::shared_ptr<const AudioClip> clip, float volume = 1, float pitch = 1);

  explicit AudioMixer(Engine& engine);
  ~AudioMixer() override;
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  /// Opens the default output device (44 100 Hz stereo float, SDL converts if needed). False,
  /// logged, when the platform has none; the mixer then keeps advancing voices by game time.
  bool OpenDevice();
  bool deviceOpen() const { return device_ != 0; }

  /// Holds all sound: the device is paused and voices do not advance. For a window in the background.
  void SetOutputPaused(bool paused);
  bool outputPaused() const { return outputPaused_; }

  /// Writes `frames` frames of interleaved stereo (2 × frames floats) into `out` and advances the
  /// playing voices by as much. The device callback calls it; tests call it on a mixer without device.
  void MixInto(float* out, int frames);
  /// Hands each source's volume, pitch and loop flag to its voices and frees the voices of
  /// destroyed sources and of finished one-shots. OnRender calls it once a frame.
  void Sync();
  /// Voices currently sounding (sources and one-shots).
  int playingVoiceCount() const;

  void OnRender() override;

private:
  friend class SoundPlayer;

  // --- for SoundPlayer (each takes the lock) ---
  int Start(int voice, const SoundPlayer& source);
  void StopVoice(int voice, ObjectId owner);
  /// Pauses (false) or resumes (true) a voice that has not ended; true if it changed.
  bool SetRunning(int voice, bool running);
  bool IsPlaying(int voice) const;
  float TimeOf(int voice) const;
  void StartOneShot(std::shared_ptr<const AudioClip> clip, float scale, float pitch, ObjectId owner, float ownerVolume);
  void ReleaseOwnedBy(ObjectId owner);

  int AcquireLocked();
  void ReleaseLocked(MixVoice& voice);
  void SetListenerVolumeOf(float volume);
  static void Callback(void* mixer, unsigned char* stream, int bytes);

  Engine& engine_;
  mutable std::mutex mutex_;
  std::vector<MixVoice> voices_;  // index = voice id; slots are reused; guarded by mutex_
  float listenerVolume_ = 1;
  float kindVolumes_[2] = {1, 1};  // indexed by SoundKind
  bool outputPaused_ = false;  // written by the game thread under the lock
  unsigned device_ = 0;  // SDL_AudioDeviceID, 0 = none
};

} // namespace tf
