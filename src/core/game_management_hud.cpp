// GameManagement's HUD binding — the coins counter and the save, the level number, the
// volume slider, the best score, and the touch relay of the play area to the tank.
#include "core/game_management.h"

#include <fmt/format.h>

#include "player/player.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "save/serialization_management.h"

namespace tf {
namespace {

using SM = SerializationManagement;

} // namespace

void GameManagement::BindHud() {
  std::string levelNumber = fmt::format("{}", SM::AbsLoadedLevel() + 1);
  for (const Ref<Text>& label : levelTexts)
    if (label) label->text = levelNumber;
  float volume = SM::Volume();
  AudioMixer::SetListenerVolume(volume);
  if (volumeSlider) volumeSlider->SetValueWithoutNotify(volume);
}

void GameManagement::SetupCoins() {
  coins.initialValue = SM::Coins();
  coins.Subscribe(this, [](int32_t value) { SM::SetCoins(value); });
  coins.Init();
}

void GameManagement::UpdateVolume(float) {
  if (!volumeSlider) return;
  float value = volumeSlider->Value();
  AudioMixer::SetListenerVolume(value);
  SM::SetVolume(value);
}

void GameManagement::UpdateMaxScore() {
  int32_t level = SM::AbsLoadedLevel();
  SM::SetMaxScore(level, score.Value());
  if (maxScoreText) maxScoreText->text = fmt::format("Max Score: {}", SM::GetMaxScore(level));
}

// --- the touch relay ---

void GameManagement::HandlePointerDown() {
  if (Player* tank = User()) tank->HandlePointerDownEvent(false);
}

void GameManagement::HandlePointerUp() {
  if (Player* tank = User()) tank->HandlePointerUpEvent();
}

} // namespace tf
