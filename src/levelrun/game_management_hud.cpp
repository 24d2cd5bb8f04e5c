// GameManagement's HUD binding — the coins counter and the save, the level number, the
// volume slider, the best score, and the touch relay of the play area to the tank.
#include "levelrun/game_management.h"

#include <fmt/format.h>

#include "player/player.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

} // namespace

void GameManagement::BindHud() {
  std::string levelNumber = fmt::format("{}", SerializationManagement::AbsLoadedLevel() + 1);
  for (const Ref<Text>& label : levelTexts)
    if (label) label->text = levelNumber;
  AudioMixer::SetKindVolume(SoundKind::Music, SerializationManagement::MusicVolume());
  float effects = SerializationManagement::EffectsVolume();
  AudioMixer::SetKindVolume(SoundKind::Effects, effects);
  if (volumeSlider) volumeSlider->SetValueWithoutNotify(effects);
}

void GameManagement::SetupCoins() {
  coins.initialValue = SerializationManagement::Coins();
  coins.Subscribe(this, [](int32_t value) { SerializationManagement::SetCoins(value); });
  coins.Init();
}

void GameManagement::UpdateVolume(float) {
  if (!volumeSlider) return;
  float value = volumeSlider->Value();
  AudioMixer::SetKindVolume(SoundKind::Effects, value);
  SerializationManagement::SetEffectsVolume(value);
}

void GameManagement::UpdateMaxScore() {
  int32_t level = SerializationManagement::AbsLoadedLevel();
  SerializationManagement::SetMaxScore(level, score.Value());
  if (maxScoreText) maxScoreText->text = fmt::format("Max Score: {}", SerializationManagement::GetMaxScore(level));
}

// --- the touch relay ---

void GameManagement::HandlePointerDown() {
  if (Player* tank = User()) tank->HandlePointerDownEvent(false);
}

void GameManagement::HandlePointerUp() {
  if (Player* tank = User()) tank->HandlePointerUpEvent();
}

} // namespace tf
