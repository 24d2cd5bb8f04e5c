/*
 * Builds the level screen from the save store: OnCreate compares button positions with the
 * unlocked level, sets colours and presses, and hangs a pulsing circle on the current button. A
 * choice in LoadLevel is checked again, stored as the loaded level and followed by the tank
 * selector. Scene changes by choice or by Back go through the fade when there is one.
 */
#include "menus/level_selector_management.h"

#include <algorithm>

#include "timeline/event_manager.h"
#include "menus/checked_index.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/serialization_management.h"
#include "widgets/counter.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelSelectorManagement)

void LevelSelectorManagement::OnCreate() {
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut();
  if (Text* label = gemsText.Get()) label->text = Counter::BigNumberToString(SerializationManagement::Coins());
  // The clamped value indexes the buttons below, so a damaged save still yields a usable level.
  const int c = CheckedIndex("Level Selector: the unlocked level (save key \"Level\")", SerializationManagement::CurrentLevel(), SerializationManagement::LevelsCount());
  for (size_t i = 0; i < buttons.size(); ++i) {
    UiImage* image = buttons[i].Get();
    if (!image) continue;
    const int level = int(i);
    // With c = 3, levels 0 to 2 get finishedColor, 3 gets activeColor and 4 upwards defaultColor;
    // presses are allowed for 0 to 3.
    image->color = level < c ? finishedColor : (level == c ? activeColor : defaultColor);
    if (Button* button = image->gameObject().GetComponent<Button>()) button->interactable = level <= c;
  }
  // The scene may have fewer buttons than there are levels; then no circle is made.
  if (size_t(c) < buttons.size())
    if (UiImage* current = buttons[size_t(c)].Get()) MarkCurrent(*current);
}

void LevelSelectorManagement::Update() {
  if (SceneBackKeyDown()) Back();
}

void LevelSelectorManagement::MarkCurrent(UiImage& button) {
  const UiRect* r = button.gameObject().GetComponent<UiRect>();
  GameObject* circle = CreateObject("Select Circle", &button.transform());
  circle->transform().SetSiblingIndex(0);  // under the button's label, over its face
  auto* rect = circle->AddComponent<UiRect>();
  // Taking over the button's anchors and size with a zero offset makes the circle cover the button
  // even when it is stretched by its anchors.
  if (r) {
    rect->anchorMin = r->anchorMin;
    rect->anchorMax = r->anchorMax;
    rect->size = r->size;
  }
  rect->offset = {0, 0};
  auto* image = circle->AddComponent<UiImage>();
  image->sprite = selectCircle;
  // The circle lies over the button's face, so it must not catch the presses meant for the button.
  image->raycastTarget = false;
  PulseSelectCircle(Ref<UiImage>(image));
}

void PulseSelectCircle(Ref<UiImage> circle) {
  UiImage* image = circle.Get();
  if (!image) return;
  image->transform().SetLocalScale({1, 1, 1});
  image->color = Color::White();
  // The end callback calls this function again, which resets scale and colour for the next pulse.
  // The chain ends by itself once the circle is gone, because the check at the top returns before
  // adding an event. Halfway through a pulse p is 0.5: scale 1.5, half opaque.
  EventManager::GetInstance().AddEvent(
      nullptr, UpdateMethod::Update, LevelSelectorManagement::kPulseSeconds,
      [circle](TemporaryEvent& e) {
        UiImage* im = circle.Get();
        if (!im) return;
        float p = e.Progress();
        im->color = Color::Lerp(Color::White(), Color{1, 1, 1, 0}, p);
        float s = 1 + p;
        im->transform().SetLocalScale({s, s, s});
      },
      [circle](TemporaryEvent&) { PulseSelectCircle(circle); });
}

void LevelSelectorManagement::LoadLevel(int index) {
  if (index < 0 || index >= SerializationManagement::LevelsCount()) {
    Log::Error("Level Selector: there is no level {} (levels are 0 to {})", index, SerializationManagement::LevelsCount() - 1);
    return;
  }
  // A locked level is refused without a log entry, unlike an index that does not exist.
  if (SerializationManagement::CurrentLevel() < index) return;
  SerializationManagement::SetLoadedLevel(index);
  auto load = [] { SerializationManagement::LoadTankSelectorScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

void LevelSelectorManagement::Back() {
  auto load = [] { SerializationManagement::LoadMainMenuScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

// Reloading the scene runs OnCreate again, which is what brings the new coins and unlocked level
// onto the label and buttons.
void LevelSelectorManagement::GoRich() {
  SerializationManagement::SetCoins(5000000);
  SerializationManagement::SetCurrentLevel(39);
  SerializationManagement::LoadLevelSelectorScene();
}

void LevelSelectorManagement::BackPoor() {
  SerializationManagement::SetCoins(0);
  SerializationManagement::SetCurrentLevel(0);
  SerializationManagement::LoadLevelSelectorScene();
}

} // namespace tf
