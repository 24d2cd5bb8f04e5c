/*
 * Shows each first-time hint until it has served its purpose and records it in the save store.
 * Create builds just the hints whose keys are still unset, and Update then drives them separately.
 * The drag hint waits for a real drag, while an attack's name waits for its button to become
 * usable and then runs for a fixed time. Both paths end in MarkSeen, which is what keeps the next
 * Create from building the hint again.
 */
#include "levelrun/first_time_hints.h"

#include <cmath>

#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui.h"
#include "save/save_system.h"

namespace tf {

TF_REGISTER_COMPONENT(FirstTimeHints)

namespace {

// Without a loaded store nothing counts as seen, so the hints appear, and MarkSeen then records
// nothing.
bool Seen(const std::string& key) { return SaveSystem::loaded() && SaveSystem::GetBool(key, false); }

void MarkSeen(const std::string& key) {
  if (!SaveSystem::loaded()) return;
  SaveSystem::SetBool(key, true);
  // Written to disk at once, so the hint stays seen even if the game is closed right afterwards.
  SaveSystem::SaveToDisk();
}

// Reads the state that UpdateAttacks leaves on the button: enabled, with its badge shown. A button
// without a badge never counts as stocked, so its name is never shown.
bool Stocked(const AttackCounter& c) {
  return c.button && c.button->gameObject().visibleInTree() && c.button->interactable && c.counterContainer &&
         c.counterContainer->visibleInTree();
}

} // namespace

const std::vector<std::string>& FirstTimeHints::AttackNames() {
  static const std::vector<std::string> names{"SHIELD", "BARRAGE", "ROCKETS", "SUPPORT", "BOMB",
                                              "FIRE",   "DRONES",  "BLADES",  "POWER",   "HEAL"};
  return names;
}

FirstTimeHints* FirstTimeHints::Create(Transform& hud, const std::vector<AttackCounter>& buttons) {
  const bool dragSeen = Seen(kDragSeenKey);
  bool anyAttack = false;
  // Buttons beyond the list of names have no hint, so the shorter length bounds the loop here and
  // in the one below.
  for (size_t i = 0; i < buttons.size() && i < AttackNames().size(); ++i) anyAttack = anyAttack || !Seen(AttackSeenKey(i));
  if (dragSeen && !anyAttack) return nullptr;
  GameObject* root = &CreateUiObject("First Time Hints", hud, UiPlacement::Fill())->gameObject();
  auto* hints = root->AddComponent<FirstTimeHints>();
  if (!dragSeen) {
    // Over the field above the tank, clear of the countdown in the middle and the buttons below.
    GameObject* drag = &CreateUiObject("Drag Hint", root->transform(), UiPlacement::At({0.5f, 0}, {0, 720}, {900, 260}))->gameObject();
    Text* text = CreateUiText("Drag Hint Text", drag->transform(), "drag anywhere to move", 52,
                              UiPlacement::At({0.5f, 1}, {0, -50}, {900, 90}));
    text->color = Color(1, 1, 1, 0.95f);
    Text* hand = CreateUiText("Drag Hint Hand", drag->transform(), "\u261D", 110, UiPlacement::At({0.5f, 0}, {0, 70}, {140, 140}));
    hand->color = Color(1, 0.92f, 0.75f, 1);
    hints->dragHint_ = Ref<GameObject>(drag);
    hints->hand_ = Ref<Transform>(&hand->transform());
    // Taken before the first sway, because UpdateDragHint works out each position from this
    // resting x.
    hints->handRestX_ = hand->transform().localPosition().x;
  }
  for (size_t i = 0; i < buttons.size() && i < AttackNames().size(); ++i) {
    if (Seen(AttackSeenKey(i)) || !buttons[i].button) continue;
    Transform& button = buttons[i].button->transform();
    // The label is a child of the button and so moves with it when the row is reordered.
    Text* label = CreateUiText("Attack Name " + std::to_string(i + 1), button, AttackNames()[i], 34,
                               UiPlacement::At({0.5f, 1}, {0, 34}, {210, 50}));
    label->color = Color(1, 0.93f, 0.6f, 1);
    label->gameObject().SetShown(false);
    // The -1 marks a name that is still waiting for its button's first charge.
    hints->attacks_.push_back({buttons[i], i, Ref<Text>(label), -1});
  }
  return hints;
}

bool FirstTimeHints::dragHintShown() const {
  const GameObject* d = dragHint_.Get();
  return d && d->shown();
}

std::vector<std::string> FirstTimeHints::shownAttackNames() const {
  std::vector<std::string> out;
  for (const AttackHint& a : attacks_)
    if (const Text* l = a.label.Get(); l && l->gameObject().visibleInTree()) out.push_back(l->text);
  return out;
}

void FirstTimeHints::Update() {
  UpdateDragHint();
  UpdateAttackNames();
}

void FirstTimeHints::UpdateDragHint() {
  GameObject* hint = dragHint_.Get();
  if (!hint || !hint->shown()) return;
  // The hand sways left and right (real seconds: it moves while the countdown runs, too).
  if (Transform* hand = hand_.Get()) {
    Vec3 p = hand->localPosition();
    // Computed from the resting place instead of added to the last position, so the hand cannot
    // drift. It swings 160 units to each side, and one full swing takes about 2.1 seconds.
    p.x = handRestX_ + 160 * std::sin(Time::unscaledTime() * 3.0f);
    hand->SetLocalPosition(p);
  }
  // Measured in canvas units, so the drag distance does not depend on the screen's resolution.
  const Vec2 at = Input::ScreenToCanvas(Input::mousePosition());
  // The press must begin while the hint is up; a finger already held down before that has no
  // starting point and does not count.
  if (Input::GetMouseButtonDown(0)) {
    pressed_ = true;
    pressX_ = at.x;
    pressY_ = at.y;
  }
  if (!Input::GetMouseButton(0)) {
    pressed_ = false;
    return;
  }
  // The straight distance from the press point decides, not the path travelled: 24 across and 32
  // up make exactly 40 and count as a drag.
  if (pressed_ && std::hypot(at.x - pressX_, at.y - pressY_) >= kDragDistance) {
    hint->SetShown(false);
    MarkSeen(kDragSeenKey);
  }
}

// Each name passes through three states: waiting (shownFor below 0), on screen while shownFor adds
// up, and hidden for good once kAttackNameSeconds is reached.
void FirstTimeHints::UpdateAttackNames() {
  for (AttackHint& a : attacks_) {
    Text* label = a.label.Get();
    if (!label) continue;
    if (a.shownFor < 0) {
      if (!Stocked(a.button)) continue;
      a.shownFor = 0;
      label->gameObject().SetShown(true);
      // Marked when it appears, not when its time is up, so leaving the level early does not bring
      // the name back.
      MarkSeen(AttackSeenKey(a.index));
      continue;
    }
    // A name that has had its time keeps shownFor at 0 or more, so it ends here and cannot start
    // again.
    if (!label->gameObject().shown()) continue;
    a.shownFor += Time::deltaTime();
    if (a.shownFor >= kAttackNameSeconds) label->gameObject().SetShown(false);
  }
}

} // namespace tf
