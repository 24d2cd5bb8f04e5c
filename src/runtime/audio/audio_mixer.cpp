/*
 * Keeps a pool of voices that the game thread edits and the audio callback turns into sound, with
 * one mutex between them. A voice is taken by Start or StartOneShot, moved on by MixInto with a
 * device or by OnRender without one, and given back by Sync, StopVoice or ReleaseOwnedBy. A voice
 * id is an index into the pool, so a slot can pass to another sound, and Start compares owners
 * before it reuses one. The functions named Locked expect the caller to hold the mutex, which must
 * not be taken twice.
 */
#include "runtime/audio/audio_mixer.h"

#include <algorithm>
#include <cstring>

#include <SDL.h>

#include "runtime/audio/audio_library.h"
#include "runtime/audio/sound_player.h"
#include "runtime/audio/soft_clip.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/paths.h"
#include "runtime/math/vec.h"

namespace tf {
namespace {
constexpr int kDeviceBufferFrames = 512;  // ~12 ms at 44.1 kHz
} // namespace

// ---------------------------------------------------------------- set-up

AudioMixer& AudioMixer::Install(Engine& engine, bool openDevice) {
  // Comes before the mixer lookup, so a second Install registers the clips again as well.
  AudioLibrary::Load(Paths::AssetsDir() / "audio");
  AudioMixer* mixer = engine.Get<AudioMixer>();
  if (!mixer) mixer = engine.Add(std::make_unique<AudioMixer>(engine));
  if (openDevice) mixer->OpenDevice();
  return *mixer;
}

// A mixer added here loads no clip library and has no device, so OnRender moves its voices until
// OpenDevice succeeds.
AudioMixer& AudioMixer::Current() {
  Engine& engine = Engine::Current();
  if (AudioMixer* mixer = engine.Get<AudioMixer>()) return *mixer;
  return *engine.Add(std::make_unique<AudioMixer>(engine));
}

// With room for 64 voices up front, the pool first has to reallocate when a 65th is needed at
// once.
AudioMixer::AudioMixer(Engine& engine) : engine_(engine) { voices_.reserve(64); }

// The device closes before the members go, because the callback locks mutex_ and reads voices_.
// The quit pairs with the counted SDL_InitSubSystem of the OpenDevice call that succeeded.
AudioMixer::~AudioMixer() {
  if (device_) {
    SDL_CloseAudioDevice(device_);  // waits for a running callback
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
  }
}

bool AudioMixer::OpenDevice() {
  if (device_) return true;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Info("audio: no sound ({}); sources advance silently", SDL_GetError());
    return false;
  }
  SDL_AudioSpec want{};
  want.freq = kSampleRate;
  want.format = AUDIO_F32SYS;
  want.channels = 2;
  want.samples = kDeviceBufferFrames;
  want.callback = &AudioMixer::Callback;
  want.userdata = this;
  SDL_AudioSpec have{};
  // No allowed changes: SDL converts to whatever the hardware wants, the callback always gets
  // 44.1 kHz stereo float.
  SDL_AudioDeviceID device = SDL_OpenAudioDevice(nullptr, 0, &want, &have, 0);
  if (device == 0) {
    Log::Info("audio: no output device ({}); sources advance silently", SDL_GetError());
    // Gives back the successful init above; the destructor does so only when a device is open.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return false;
  }
  device_ = device;
  Log::Info("audio: device open ({}, {} Hz stereo)", SDL_GetCurrentAudioDriver(), kSampleRate);
  // SDL opens a device paused, so this call starts the callback, or leaves it held if
  // SetOutputPaused(true) came earlier.
  SDL_PauseAudioDevice(device_, outputPaused_ ? 1 : 0);
  return true;
}

void AudioMixer::SetOutputPaused(bool paused) {
  {
    std::lock_guard lock(mutex_);
    outputPaused_ = paused;
  }
  // Called after the lock is dropped: SDL may wait here for a running callback, and that callback
  // may be waiting for mutex_.
  if (device_) SDL_PauseAudioDevice(device_, paused ? 1 : 0);
}

// ---------------------------------------------------------------- listener and one-shots

void AudioMixer::SetListenerVolume(float volume) { Current().SetListenerVolumeOf(volume); }

float AudioMixer::listenerVolume() {
  AudioMixer& mixer = Current();
  std::lock_guard lock(mixer.mutex_);
  return mixer.listenerVolume_;
}

void AudioMixer::SetListenerVolumeOf(float volume) {
  std::lock_guard lock(mutex_);
  listenerVolume_ = Clamp01(volume);
}

void AudioMixer::SetKindVolume(SoundKind kind, float volume) {
  AudioMixer& mixer = Current();
  std::lock_guard lock(mixer.mutex_);
  mixer.kindVolumes_[int(kind)] = Clamp01(volume);
}

float AudioMixer::kindVolume(SoundKind kind) {
  AudioMixer& mixer = Current();
  std::lock_guard lock(mixer.mutex_);
  return mixer.kindVolumes_[int(kind)];
}

void AudioMixer::PlayClip(std::shared_ptr<const AudioClip> clip, float volume, float pitch) {
  // StartOneShot does not check for null, and a voice without a clip would never advance, never
  // end and so never be freed by Sync.
  if (!clip) return;
  Current().StartOneShot(std::move(clip), volume, pitch, ObjectId{}, 1);
}

// ---------------------------------------------------------------- mixing

void AudioMixer::Callback(void* mixer, unsigned char* stream, int bytes) {
  // A stereo float frame takes 8 bytes, so a buffer of 4096 bytes is 512 frames.
  static_cast<AudioMixer*>(mixer)->MixInto(reinterpret_cast<float*>(stream), bytes / int(2 * sizeof(float)));
}

void AudioMixer::MixInto(float* out, int frames) {
  // Voices only add to the buffer, so it must start at zero. Clearing it before the pause check
  // makes a held mixer give silence.
  std::memset(out, 0, sizeof(float) * 2 * size_t(frames));
  std::lock_guard lock(mutex_);
  if (outputPaused_) return;
  for (MixVoice& voice : voices_) {
    const SoundKind kind = voice.clip && voice.clip->music ? SoundKind::Music : SoundKind::Effects;
    MixVoiceInto(voice, out, frames, listenerVolume_ * kindVolumes_[int(kind)]);
  }
  // Limits the sum, not each voice: two voices at 0.5 add up to 1.0, which comes out as 0.75.
  for (int i = 0; i < 2 * frames; ++i) out[i] = SoftClip(out[i]);
}

void AudioMixer::OnRender() {
  Sync();
  // With a device the callback advances the voices; doing it here too would run them at double
  // speed.
  if (device_ || outputPaused_) return;
  // Headless: the frame's time passes for every voice, as the device would have played it.
  double frames = double(engine_.unscaledDeltaTime()) * kSampleRate;
  std::lock_guard lock(mutex_);
  for (MixVoice& voice : voices_) AdvanceVoice(voice, frames);
}

void AudioMixer::Sync() {
  std::lock_guard lock(mutex_);
  for (MixVoice& voice : voices_) {
    if (!voice.inUse) continue;
    // MixInto only clears `playing` at the end of a clip; the slot and its clip reference are let
    // go here, on the game thread.
    if (voice.oneShot && !voice.playing) {
      ReleaseLocked(voice);
      continue;
    }
    if (voice.owner.IsNull()) continue;
    // A voice's owner is the SoundPlayer that started it (Start, PlayOneShot); its id resolves to
    // that very object or, once it is gone, to null (as a Ref<SoundPlayer> would).
    auto* source = static_cast<SoundPlayer*>(Object::Resolve(voice.owner));
    if (!source) {
      ReleaseLocked(voice);
      continue;
    }
    // A source at volume 0.5 with a one-shot scale of 0.5 gives 0.25. The source's own voice keeps
    // the scale at 1.
    voice.volume = Clamp01(source->volume * voice.oneShotScale);
    voice.pitch = std::max(source->pitch, 0.0f);
    // One-shots are left out, so they still end when their source loops.
    if (!voice.oneShot) voice.loop = source->loop;
  }
}

int AudioMixer::playingVoiceCount() const {
  std::lock_guard lock(mutex_);
  return int(std::count_if(voices_.begin(), voices_.end(), [](const MixVoice& v) { return v.inUse && v.playing; }));
}

// ---------------------------------------------------------------- voices (game thread)

int AudioMixer::AcquireLocked() {
  // The pool is never shrunk or reordered, so a voice in use keeps its index and the index can
  // serve as its id.
  for (size_t i = 0; i < voices_.size(); ++i)
    if (!voices_[i].inUse) {
      voices_[i] = MixVoice{};
      voices_[i].inUse = true;
      return int(i);
    }
  // Growing may move the voices; the audio thread is not mixing while we hold the lock.
  voices_.emplace_back().inUse = true;
  return int(voices_.size() - 1);
}

void AudioMixer::ReleaseLocked(MixVoice& voice) { voice = MixVoice{}; }

// Restarts the source's own slot if `voice` still names it, so a second Play leaves no second
// voice behind. An id of -1, or one whose slot has another owner, gets a new slot; the caller must
// store the id returned.
int AudioMixer::Start(int voice, const SoundPlayer& source) {
  std::lock_guard lock(mutex_);
  if (voice < 0 || size_t(voice) >= voices_.size() || !voices_[voice].inUse || voices_[voice].owner != source.Id())
    voice = AcquireLocked();
  MixVoice& v = voices_[voice];
  v.owner = source.Id();
  v.clip = source.clip;
  v.position = 0;
  v.volume = Clamp01(source.volume);
  v.pitch = std::max(source.pitch, 0.0f);
  v.loop = source.loop;
  v.playing = true;
  return voice;
}

void AudioMixer::StopVoice(int voice, ObjectId owner) {
  std::lock_guard lock(mutex_);
  // Goes through the whole pool because a source's one-shots are known only by their owner. Its
  // own voice is rewound but keeps its slot for the next Start.
  for (size_t i = 0; i < voices_.size(); ++i) {
    MixVoice& v = voices_[i];
    if (!v.inUse || v.owner != owner) continue;
    if (v.oneShot) {
      ReleaseLocked(v);
    } else if (int(i) == voice) {
      v.playing = false;
      v.position = 0;
    }
  }
}

bool AudioMixer::SetRunning(int voice, bool running) {
  std::lock_guard lock(mutex_);
  if (voice < 0 || size_t(voice) >= voices_.size()) return false;
  MixVoice& v = voices_[voice];
  if (!v.inUse || !v.clip || v.playing == running) return false;
  v.playing = running;
  return true;
}

bool AudioMixer::IsPlaying(int voice) const {
  std::lock_guard lock(mutex_);
  return voice >= 0 && size_t(voice) < voices_.size() && voices_[voice].playing;
}

float AudioMixer::TimeOf(int voice) const {
  std::lock_guard lock(mutex_);
  if (voice < 0 || size_t(voice) >= voices_.size()) return 0;
  // The position counts clip frames, so 22050 is 0.5 s at any pitch.
  return float(voices_[voice].position / kSampleRate);
}

void AudioMixer::StartOneShot(std::shared_ptr<const AudioClip> clip, float scale, float pitch, ObjectId owner,
                              float ownerVolume) {
  std::lock_guard lock(mutex_);
  MixVoice& v = voices_[AcquireLocked()];
  v.clip = std::move(clip);
  v.oneShot = true;
  v.oneShotScale = std::max(scale, 0.0f);
  v.owner = owner;
  // Set here as well as in Sync, so that the callback has the right volume if it runs before the
  // next Sync.
  v.volume = Clamp01(ownerVolume * v.oneShotScale);
  v.pitch = std::max(pitch, 0.0f);
  v.playing = true;
}

// Unlike StopVoice, this frees the owner's main voice too, so the id the source held is no longer
// valid.
void AudioMixer::ReleaseOwnedBy(ObjectId owner) {
  std::lock_guard lock(mutex_);
  for (MixVoice& v : voices_)
    if (v.inUse && v.owner == owner) ReleaseLocked(v);
}

} // namespace tf
