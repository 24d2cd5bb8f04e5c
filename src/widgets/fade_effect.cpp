/*
 * Blends a panel between transparent and its fade colour. FadeIn and FadeOut only set up the end
 * points, the music level and the callback; Update then advances the clock and finishes the fade.
 */
#include "widgets/fade_effect.h"

#include "runtime/audio/sound_player.h"
#include "runtime/core/game_object.h"
#include "runtime/core/time.h"
#include "runtime/ui/ui_image.h"
#include "widgets/menu_music_volume.h"

namespace tf {

TF_REGISTER_COMPONENT(FadeEffect)

void FadeEffect::FadeIn(std::function<void()> onFade) {
  // Same colour with zero alpha, so only the opacity changes during the blend.
  currentColor = {fadeColor.r, fadeColor.g, fadeColor.b, 0};
  targetColor = fadeColor;
  if (UiImage* panel = fadePanel.Get()) panel->gameObject().SetShown(true);
  running = true;
  if (SoundPlayer* s = soundPlayer.Get()) s->Play();
  MenuMusicVolume::Dim(0.3f);
  OnFade = std::move(onFade);
}

void FadeEffect::FadeOut(std::function<void()> onFade) {
  currentColor = fadeColor;
  targetColor = {fadeColor.r, fadeColor.g, fadeColor.b, 0};
  running = true;
  MenuMusicVolume::Dim(1.0f);
  OnFade = std::move(onFade);
}

void FadeEffect::Update() {
  if (!running) return;
  timer += Time::deltaTime();
  // A zero duration skips the division and completes on the first update.
  float p = fadeTime > 0 ? timer / fadeTime : 1.0f;
  p = p < 0 ? 0 : (p > 1 ? 1 : p);
  UiImage* panel = fadePanel.Get();
  if (panel) panel->color = Color::Lerp(currentColor, targetColor, p);
  if (timer >= fadeTime) {
    // Uncovered: the panel must not block touches any more. Covered: it stays up.
    if (targetColor.a == 0 && panel) panel->gameObject().SetShown(false);
    running = false;
    timer = 0;
    if (OnFade) {
      // The state is reset and the callback moved to a local first, so it can start another fade
      // and set OnFade without that being overwritten afterwards.
      auto callback = std::move(OnFade);
      OnFade = nullptr;
      callback();
    }
  }
}

} // namespace tf
