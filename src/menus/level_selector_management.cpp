/*
 * Paints the level buttons once from the saved progress and leads on to other scenes. OnCreate
 * compares each button's position with the unlocked level, then MarkCurrent attaches a circle
 * whose pulse keeps itself going through EventManager. LoadLevel tests the lock again and stores
 * the choice before it leaves. The buttons are not repainted afterwards, so changed progress shows
 * only when the scene is loaded again.
 */
#include "menus/level_selector_management.h"

#include <algorithm>

#include "timeline/event_manager.h"
#include "menus/checked_index.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/rect_transform.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/serialization_management.h"
#include "ui/counter.h"
#include "ui/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(LevelSelectorManagement)

using SM = SerializationManagement;

void LevelSelectorManagement::OnCreate() {
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut();
  if (Text* label = gemsText.Get()) label->text = Counter::BigNumberToString(SM::Coins());
  const int c = CheckedIndex("Level Selector: the unlocked level (save key \"Level\")", SM::CurrentLevel(), SM::LevelsCount());
  for (size_t i = 0; i < buttons.size(); ++i) {
    UiImage* image = buttons[i].Get();
    if (!image) continue;
    const int level = int(i);
    // With c = 3, buttons 0 to 2 get the finished colour, 3 the active one and the rest the
    // default; 0 to 3 can be pressed.
    image->color = level < c ? finishedColor : (level == c ? activeColor : defaultColor);
    if (Button* button = image->gameObject().GetComponent<Button>()) button->interactable = level <= c;
  }
  // c is limited by the number of levels, not of buttons, so it can lie past the end of this list.
  if (size_t(c) < buttons.size())
    if (UiImage* current = buttons[size_t(c)].Get()) MarkCurrent(*current);
}

void LevelSelectorManagement::Update() {
  if (Input::GetBackKeyDown()) Back();
}

void LevelSelectorManagement::MarkCurrent(UiImage& button) {
  const RectTransform* r = button.gameObject().GetComponent<RectTransform>();
  GameObject* circle = CreateObject("Select Circle", &button.transform());
  circle->transform().SetSiblingIndex(0);  // under the button's label, over its face
  auto* rt = circle->AddComponent<RectTransform>();
  if (r) {
    rt->anchorMin = r->anchorMin;
    rt->anchorMax = r->anchorMax;
    rt->sizeDelta = r->sizeDelta;
  }
  rt->anchoredPosition = {0, 0};
  auto* image = circle->AddComponent<UiImage>();
  image->sprite = selectCircle;
  // The circle lies over the button's face, so it must not catch the press itself.
  image->raycastTarget = false;
  PulseSelectCircle(Ref<UiImage>(image));
}

// The end callback calls this function again, which resets scale and colour and adds the next
// event; the chain stops once the Ref yields null. Halfway through a pulse, p = 0.5 gives scale
// 1.5 and half opacity.
void PulseSelectCircle(Ref<UiImage> circle) {
  UiImage* image = circle.Get();
  if (!image) return;
  image->transform().SetLocalScale({1, 1, 1});
  image->color = Color::White();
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
  if (index < 0 || index >= SM::LevelsCount()) {
    Log::Error("Level Selector: there is no level {} (levels are 0 to {})", index, SM::LevelsCount() - 1);
    return;
  }
  // Keeps the lock for calls that do not come through a disabled button: index 5 with level 4
  // unlocked returns without a log.
  if (SM::CurrentLevel() < index) return;
  SM::SetLoadedLevel(index);
  auto load = [] { SM::LoadTankSelectorScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

void LevelSelectorManagement::Back() {
  auto load = [] { SM::LoadMainMenuScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

// Both values are stored before the scene is loaded again, because OnCreate reads them to fill the
// label and the buttons.
void LevelSelectorManagement::GoRich() {
  SM::SetCoins(5000000);
  SM::SetCurrentLevel(39);
  SM::LoadLevelSelectorScene();
}

void LevelSelectorManagement::BackPoor() {
  SM::SetCoins(0);
  SM::SetCurrentLevel(0);
  SM::LoadLevelSelectorScene();
}

} // namespace tf
