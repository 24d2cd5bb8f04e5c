/*
 * Forwards a source's operations to the current engine's mixer and keeps only a voice id and a
 * pause flag. Play and PlayOneShot add a mixer when there is none; the other operations only look
 * one up, and without it they do nothing or report a stopped source. Disabling stops the sound,
 * and destruction frees its voices.
 */
#include "runtime/audio/sound_player.h"

#include "runtime/audio/audio_mixer.h"
#include "runtime/core/engine.h"

namespace tf {

TF_REGISTER_COMPONENT(SoundPlayer)

namespace {
// The mixer of the engine this source lives in, if any (none while an engine is torn down
// after its systems, or in code that never installed audio).
AudioMixer* ExistingMixer() {
  Engine* engine = Engine::TryCurrent();
  return engine ? engine->Get<AudioMixer>() : nullptr;
}
} // namespace

void SoundPlayer::Play() {
  if (!clip || !isActiveAndEnabled()) return;
  voice_ = AudioMixer::Current().Start(voice_, *this);
  paused_ = false;
}

void SoundPlayer::Stop() {
  paused_ = false;
  if (AudioMixer* mixer = ExistingMixer()) mixer->StopVoice(voice_, Id());
}

void SoundPlayer::Pause() {
  if (voice_ < 0 || paused_) return;
  // A voice that has already played through is not changed and leaves paused_ false, so UnPause
  // cannot start it again.
  if (AudioMixer* mixer = ExistingMixer()) paused_ = mixer->SetRunning(voice_, false);
}

void SoundPlayer::UnPause() {
  if (!paused_) return;
  paused_ = false;
  if (AudioMixer* mixer = ExistingMixer()) mixer->SetRunning(voice_, true);
}

bool SoundPlayer::isPlaying() const {
  AudioMixer* mixer = ExistingMixer();
  return mixer && voice_ >= 0 && mixer->IsPlaying(voice_);
}

float SoundPlayer::time() const {
  AudioMixer* mixer = ExistingMixer();
  return mixer && voice_ >= 0 ? mixer->TimeOf(voice_) : 0.0f;
}

void SoundPlayer::PlayOneShot(std::shared_ptr<const AudioClip> oneShot, float volumeScale) {
  if (!oneShot || !isActiveAndEnabled()) return;
  AudioMixer::Current().StartOneShot(std::move(oneShot), volumeScale, pitch, Id(), volume);
}

void SoundPlayer::OnEnable() {
  if (playOnCreation) Play();
}

void SoundPlayer::OnDisable() { Stop(); }

void SoundPlayer::OnDestroy() {
  if (AudioMixer* mixer = ExistingMixer()) mixer->ReleaseOwnedBy(Id());
  voice_ = -1;
}

void PlayInstantSound(const std::shared_ptr<const AudioClip>& clip) {
  if (!clip) return;
  GameObject* object = CreateObject("Instant Sound");
  auto* source = object->AddComponent<SoundPlayer>();
  // Keeps a later enable from playing the clip again.
  source->playOnCreation = false;
  source->loop = false;
  source->clip = clip;
  source->Play();
  // The pitch stays at 1, so the clip's length is also its playing time.
  Destroy(object, clip->length());
}

} // namespace tf
