/*
 * Runs the main menu from values in the save store: OnCreate applies volumes and coins and starts
 * the style timer, Start sets the toggle labels, and the button handlers write changes back. The
 * artwork runs on a chain of timed events, in which ScheduleNextStyle calls FadeStyle and then
 * schedules itself again. Panel and scene changes are passed to the fade as callbacks, or run at
 * once when there is no fade. Callbacks that need the menu later hold a Ref to it and check it,
 * since the scene may have changed meanwhile.
 */
#include "menus/main_menu_manager.h"

#include <algorithm>
#include <fmt/format.h>

#include "timeline/event_manager.h"
#include "menus/menu_services.h"
#include "runtime/audio/audio_mixer.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/render/sprite.h"
#include "runtime/services/platform_services.h"
#include "runtime/services/privacy_page.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/save_system.h"
#include "save/serialization_management.h"
#include "widgets/counter.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(MainMenuManager)

namespace {
// White with zero alpha, so that a lerp to or from opaque white changes the opacity alone and does
// not darken the picture.
constexpr Color kClearWhite{1, 1, 1, 0};
} // namespace

void MainMenuManager::OnCreate() {
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut();
  float music = SerializationManagement::MusicVolume();
  float effects = SerializationManagement::EffectsVolume();
  AudioMixer::SetKindVolume(SoundKind::Music, music);
  AudioMixer::SetKindVolume(SoundKind::Effects, effects);
  // Set without notifying, so that filling in the sliders does not call the volume handlers and
  // write the values back to the store.
  if (Slider* slider = musicSlider.Get()) slider->SetValueWithoutNotify(music);
  if (Slider* slider = effectsSlider.Get()) slider->SetValueWithoutNotify(effects);
  updategemtext();
  ScheduleNextStyle();
}

namespace {
std::string LargeBulletsLabel() { return SerializationManagement::LargeBullets() ? "LARGE BULLETS: ON" : "LARGE BULLETS: OFF"; }
std::string VibrationLabel() { return SerializationManagement::VibrationOn() ? "VIBRATION: ON" : "VIBRATION: OFF"; }
} // namespace

// The label is built from the store after the change, so it shows what was saved rather than a
// separately kept state.
void MainMenuManager::ToggleVibration() {
  SerializationManagement::SetVibration(!SerializationManagement::VibrationOn());
  if (Text* label = vibrationText.Get()) label->text = VibrationLabel();
}

void MainMenuManager::ToggleLargeBullets() {
  SerializationManagement::SetLargeBullets(!SerializationManagement::LargeBullets());
  if (Text* label = largeBulletsText.Get()) label->text = LargeBulletsLabel();
}

void MainMenuManager::Start() {
  // Both toggles show what the store holds (the scene's labels say ON and OFF as first set).
  if (Text* label = largeBulletsText.Get()) label->text = LargeBulletsLabel();
  if (Text* label = vibrationText.Get()) label->text = VibrationLabel();
  // This shows the button for a stored value other than "non"; it does not hide a button that is
  // already shown.
  if (SaveSystem::GetString("Personalize") != "non")
    if (GameObject* button = adsbtn.Get()) button->SetShown(true);
}

void MainMenuManager::Update() {
  if (!SceneBackKeyDown()) return;
  // The back key asks "Leave the game?" and, asked again, takes the question back (as "No" does).
  GameObject* panel = exitPanel.Get();
  if (panel && panel->shown()) panel->SetShown(false);
  else ShowExitPanel();
}

// The event has no per-frame work, just an end callback after fadeDuration. The next wait begins
// as the fade begins, so with the defaults of 4 and 1 seconds a style fades for 1 second and then
// stands for 3.
void MainMenuManager::ScheduleNextStyle() {
  if (styles.empty()) return;
  Ref<MainMenuManager> self(this);
  EventManager::GetInstance().AddEvent(nullptr, UpdateMethod::Update, fadeDuration, nullptr, [self](TemporaryEvent&) {
    MainMenuManager* menu = self.Get();
    // The list is checked again when the event ends, because an empty one would make the modulo
    // below divide by zero.
    if (!menu || menu->styles.empty()) return;
    int32_t k = menu->currentStyle++;
    int32_t n = int32_t(menu->styles.size());
    // Adding n before the second modulo keeps the index in range for a negative counter too: with
    // n = 3, k = 5 gives 2 and k = -1 gives (-1 + 3) % 3 = 2.
    menu->FadeStyle(((k % n) + n) % n);
    menu->ScheduleNextStyle();
  });
}

// Cross-fades a style by laying a temporary image with the new sprite over each target that
// exists. The temporary fades in while the target fades out; at the end the target takes over the
// sprite and the temporary is destroyed.
void MainMenuManager::FadeStyle(int styleIndex) {
  if (styleIndex < 0 || size_t(styleIndex) >= styles.size()) {
    Log::Error("MainMenuManager on '{}': there is no style {} (the menu has {})", gameObject().name(), styleIndex,
               styles.size());
    return;
  }
  const StyleGroub& style = styles[size_t(styleIndex)];
  for (const Ref<GameObject>& o : style.objectsToDeactivate)
    if (GameObject* g = o.Get()) g->SetShown(false);
  // The event callbacks run after this call, so they capture copies and Refs instead of the
  // reference into `styles`.
  std::vector<Ref<GameObject>> toActivate = style.objectsToActivate;
  Color grassColor = style.grassColor;
  Ref<Sprite> grassRef = grass;
  Ref<UiImage> horizonRef = horizon;
  const size_t last = style.items.empty() ? 0 : style.items.size() - 1;
  for (size_t i = 0; i < style.items.size(); ++i) {
    const ItemStyle& item = style.items[i];
    UiImage* target = item.target.Get();
    if (!target) continue;
    Transform* parent = target->transform().parent();
    GameObject* temp = CreateObject(fmt::format("Temporary Object {:02}", i), parent);
    // One place after the target among its siblings, so the new picture is drawn directly over the
    // old one and below whatever follows.
    temp->transform().SetSiblingIndex(target->transform().GetSiblingIndex() + 1);
    auto* rect = temp->AddComponent<UiRect>();
    if (const UiRect* from = target->gameObject().GetComponent<UiRect>()) {
      rect->anchorMin = from->anchorMin;
      rect->anchorMax = from->anchorMax;
      rect->offset = from->offset;
      rect->size = from->size;
      rect->pivot = from->pivot;
    }
    temp->transform().SetLocalScale({1, 1, 1});
    auto* image = temp->AddComponent<UiImage>();
    image->sprite = item.newSprite;
    image->color = kClearWhite;
    image->raycastTarget = false;
    target->color = Color::White();
    // Grass and horizon both start from the grass's present colour, which keeps the two in step.
    // The events of several items write the same blend, so the repetition does no harm.
    Color grassFrom = grass ? grass->color : Color::White();
    Ref<UiImage> targetRef(target), imageRef(image);
    bool isLast = i == last;
    EventManager::GetInstance().AddEvent(
        nullptr, UpdateMethod::Update, fadeTime,
        [=](TemporaryEvent& e) {
          float p = e.Progress();
          if (Sprite* g = grassRef.Get()) g->color = Color::Lerp(grassFrom, grassColor, p);
          if (UiImage* h = horizonRef.Get()) h->color = Color::Lerp(grassFrom, grassColor, p);
          if (UiImage* im = imageRef.Get()) im->color = Color::Lerp(kClearWhite, Color::White(), p);
          if (UiImage* t = targetRef.Get()) t->color = Color::Lerp(Color::White(), kClearWhite, p);
        },
        [=](TemporaryEvent&) {
          UiImage* im = imageRef.Get();
          if (UiImage* t = targetRef.Get()) {
            // The sprite has to be taken over before the temporary object is destroyed below. If
            // the temporary is already gone, the target keeps its old sprite and just becomes
            // opaque again.
            if (im) t->sprite = im->sprite;
            t->color = Color::White();
          }
          if (im) Destroy(im->gameObject());
          if (Sprite* g = grassRef.Get()) g->color = grassColor;
          if (UiImage* h = horizonRef.Get()) h->color = grassColor;
          // Items end separately; tying this to the last index keeps the style's objects from
          // being shown once per item.
          if (isLast)
            for (const Ref<GameObject>& o : toActivate)
              if (GameObject* g = o.Get()) g->SetShown(true);
        },
        int(i), grassFrom);
  }
}

void MainMenuManager::LoadLevelSelectorScene() {
  auto load = [] { SerializationManagement::LoadLevelSelectorScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

void MainMenuManager::LoadLevelSelectorScene(float delay) {
  Ref<MainMenuManager> self(this);
  // If the menu is destroyed before the delay is over, the Ref is empty and no scene is loaded.
  Engine::Current().Invoke(this, delay, [self] {
    if (MainMenuManager* menu = self.Get()) menu->LoadLevelSelectorScene();
  });
}

void MainMenuManager::AvtivatePanel(int index) {
  if (index < 0 || size_t(index) >= panels.size()) {
    Log::Error("MainMenuManager on '{}': there is no panel {} (the menu has {})", gameObject().name(), index,
               panels.size());
    return;
  }
  Ref<MainMenuManager> self(this);
  // Runs as the callback of FadeIn, so the panels are swapped behind the fade; the FadeOut at its
  // end then uncovers the new panel. Index 0 also turns the effects on, and any other index turns
  // them off.
  auto show = [self, index] {
    MainMenuManager* menu = self.Get();
    if (!menu) return;
    bool home = index == 0;
    for (const Ref<GameObject>& e : menu->effects)
      if (GameObject* g = e.Get()) g->SetShown(home);
    for (size_t i = 0; i < menu->panels.size(); ++i)
      if (GameObject* g = menu->panels[i].Get()) g->SetShown(int(i) == index);
    if (FadeEffect* fade = menu->fadeEffect.Get()) fade->FadeOut();
  };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(show);
  else show();
}

void MainMenuManager::UpdateMusicVolume(int) {
  Slider* slider = musicSlider.Get();
  // Without a slider there is no value to read, so both the mixer and the store stay as they are.
  if (!slider) return;
  AudioMixer::SetKindVolume(SoundKind::Music, slider->Value());
  SerializationManagement::SetMusicVolume(slider->Value());
}

void MainMenuManager::UpdateEffectsVolume(int) {
  Slider* slider = effectsSlider.Get();
  if (!slider) return;
  AudioMixer::SetKindVolume(SoundKind::Effects, slider->Value());
  SerializationManagement::SetEffectsVolume(slider->Value());
}

void MainMenuManager::ShowExitPanel() {
  if (GameObject* panel = exitPanel.Get()) panel->SetShown(true);
}

// Quitting is the fade's callback, so the game leaves after the fade, or immediately when there is
// none.
void MainMenuManager::Exit() {
  auto quit = [] { SceneManager::Quit(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(quit);
  else quit();
}

void MainMenuManager::Credits() { PrivacyPage::OpenCredits(); }

void MainMenuManager::PrivacyPolicy() { PlatformServices::OpenPrivacyPolicy(MenuServices::PrivacyPolicyAddress()); }

void MainMenuManager::adssetting() { MenuServices::ShowConsentDialog(); }

void MainMenuManager::twohandredgems() { MenuServices::ShowRewardedCoinsAd(); }

// Reads the coins from the store on each call, so a payout must be stored before this is called.
void MainMenuManager::updategemtext() {
  if (Text* label = gemsText.Get()) label->text = Counter::BigNumberToString(SerializationManagement::Coins());
}

} // namespace tf
