// The special-attack buttons of the level controller: slots, stock hand-over between the save
// store and the tank, enabling, ordering and firing.
#include <algorithm>

#include "player/attack_record.h"
#include "levelrun/attack_buttons_panel.h"
#include "levelrun/attack_slots.h"
#include "levelrun/game_management.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/core/time.h"
#include "runtime/ui/button.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/slider.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"

namespace tf {
namespace {

/// The tank's special attacks in its list order, with their stock.
std::vector<AttackStock> TankAttacks(const Player& tank) {
  // The counts are a snapshot taken now and do not follow the counters afterwards, so callers
  // build a new list whenever they need the current stock.
  std::vector<AttackStock> out;
  out.reserve(tank.specialAttacks.size());
  for (const std::shared_ptr<SpecialAttack>& a : tank.specialAttacks)
    if (a) out.push_back({a->id, a->counter.Value()});
  return out;
}

// An attack the tank lacks also gives 0, so callers that must tell it from an empty stock check
// GetSpecialAttack first.
int32_t StockOf(const Player& tank, const std::string& id) {
  for (const AttackStock& a : TankAttacks(tank))
    if (a.id == id) return a.count;
  return 0;
}

UiRect* RectOf(const AttackCounter& counter) {
  return counter.button ? counter.button->gameObject().GetComponent<UiRect>() : nullptr;
}

} // namespace

// Records where the buttons stand as the fixed slots of the row. The offsets must be read while
// the buttons rest in their places: one caught in mid-slide would leave a slot between two real
// ones. A button without a rectangle adds no slot.
void GameManagement::CollectAttackSlots() {
  attacksPositions.clear();
  for (const AttackCounter& counter : countersUI)
    if (UiRect* rect = RectOf(counter)) attacksPositions.push_back(rect->offset);
  std::sort(attacksPositions.begin(), attacksPositions.end(), AttackPositionComparer{});
}

// Works through each button in a fixed order: restore, read, clear. With attacksCounts {3, 0}, the
// store first gets 3 for button 0, initialValue then takes that 3, and the store ends at 0.
// Clearing before the read would lose the stock. countersUI must be filled before this runs.
void GameManagement::HandOverAttackStock() {
  Player* tank = User();
  for (size_t i = 0; i < countersUI.size(); ++i) {
    // A repaired run brings back the stock held at the loss.
    if (attacksCounts && i < attacksCounts->size()) SerializationManagement::SetAttacksCount(int(i), (*attacksCounts)[i]);
    if (SpecialAttack* attack = tank ? tank->GetSpecialAttack(countersUI[i].attackID) : nullptr) {
      attack->counter.textes = countersUI[i].texts;
      attack->counter.initialValue = SerializationManagement::GetAttacksCount(int(i));
    }
    // The stock now lives in the counters; the store holds nothing until StepNextLevel puts it back.
    SerializationManagement::SetAttacksCount(int(i), 0);
  }
  // Dropped after use, so that a later hand-over reads the store and does not bring the same
  // counts back again.
  attacksCounts.reset();
}

void GameManagement::AdoptAttackButtons() {
  // Buttons that are already set win over the template, and a second call after a successful one
  // clones nothing.
  if (!attackButtons || !countersUI.empty()) return;
  Transform* parent = attackButtonsParent.Get();
  GameObject* panel = parent ? Instantiate(*attackButtons, parent) : Instantiate(*attackButtons);
  if (auto* buttons = panel->GetComponent<AttackButtonsPanel>()) countersUI = buttons->countersUI;
  else Log::Error("GameManagement on '{}': the attack buttons '{}' carry no AttackButtonsPanel", gameObject().name(), attackButtons->name());
}

// Gives one entry per button, 0 when the tank lacks the attack, so that entry i stays in line with
// countersUI[i]; HandOverAttackStock reads attacksCounts by that same index.
std::vector<int32_t> GameManagement::CaptureAttackStock(Player& tank) const {
  std::vector<int32_t> counts;
  counts.reserve(countersUI.size());
  for (const AttackCounter& counter : countersUI) counts.push_back(StockOf(tank, counter.attackID));
  return counts;
}

void GameManagement::StoreAttackStock() const {
  Player* tank = User();
  if (!tank) return;
  // Writes the tank's whole stock over the stored count instead of adding to it, so a repeated
  // call changes nothing more. A button whose attack the tank lacks keeps its stored count.
  for (size_t i = 0; i < countersUI.size(); ++i)
    if (tank->GetSpecialAttack(countersUI[i].attackID)) SerializationManagement::SetAttacksCount(int(i), StockOf(*tank, countersUI[i].attackID));
}

void GameManagement::AddToAttackStock(Player& tank, const std::string& attackID, int32_t count) {
  if (SpecialAttack* attack = tank.GetSpecialAttack(attackID)) attack->counter.Add(count);
}

void GameManagement::UpdateAttacks() {
  Player* tank = User();
  if (tank) {
    for (const AttackCounter& counter : countersUI) {
      // Without this check, the 0 that StockOf gives for a missing attack would disable the button
      // and hide its badge.
      if (!tank->GetSpecialAttack(counter.attackID)) continue;
      bool stocked = StockOf(*tank, counter.attackID) > 0;
      if (counter.button) counter.button->interactable = stocked;
      if (counter.counterContainer) counter.counterContainer->SetShown(stocked);
    }
  }
  UpdateAttacksOrder();
}

void GameManagement::UpdateAttacksOrder() {
  Player* tank = User();
  if (!tank) return;
  // A finger on the row must find each button where it was: the order waits until the row has
  // rested for kAttackRowHoldSeconds since the last attack tap, and then slides once.
  const float rested = Time::time() - lastAttackTapAt_;
  // One delayed call waits at a time. If another tap lands meanwhile, that call finds the row not
  // yet rested and schedules the remainder: with taps at 10.0 and 10.2 and a hold H above 0.2, the
  // row is reordered at about 10.2 + H.
  if (rested < kAttackRowHoldSeconds) {
    if (!heldReorder_) {
      Ref<GameManagement> self(this);
      heldReorder_ = EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, kAttackRowHoldSeconds - rested, nullptr,
                                                          [self](TemporaryEvent&) {
                                                            if (!self) return;
                                                            // Cleared before the call, because
                                                            // UpdateAttacksOrder schedules a new wait only while
                                                            // heldReorder_ is empty.
                                                            self->heldReorder_.reset();
                                                            self->UpdateAttacksOrder();
                                                          });
    }
    return;
  }
  std::vector<std::string> ids;
  for (const AttackCounter& counter : countersUI) ids.push_back(counter.attackID);
  // The smaller of the two sizes keeps every slot index inside attacksPositions, which is shorter
  // than countersUI when a button has no rectangle.
  std::vector<int> order = OrderAttackSlots(TankAttacks(*tank), ids, std::min(countersUI.size(), attacksPositions.size()));
  for (size_t slot = 0; slot < order.size(); ++slot) {
    if (order[slot] < 0) continue;
    UiRect* rect = RectOf(countersUI[size_t(order[slot])]);
    if (!rect) continue;
    Ref<UiRect> target(rect);
    Vec2 from = rect->offset, to = attacksPositions[slot];
    EventManager::GetInstance().AddEvent(
        rect, UpdateMethod::Update, kAttackSlideSeconds,
        [target, from, to](TemporaryEvent& e) {
          // The clamp keeps a late update from carrying the button past its slot. From x 0 to 80,
          // half of the slide time gives 40.
          if (target) target->offset = from + (to - from) * std::clamp(e.timer / kAttackSlideSeconds, 0.0f, 1.0f);
        },
        [target, to](TemporaryEvent&) {
          if (target) target->offset = to;
        });
  }
}

void GameManagement::DoAttackAt(int index) {
  if (index < 0 || size_t(index) >= countersUI.size()) {
    Log::Error("Attack button {} does not exist (the level has {})", index, countersUI.size());
    return;
  }
  DoAttack(countersUI[size_t(index)].attackID);
}

void GameManagement::DoAttack(const std::string& attackID) {
  // Set before any check, so a tap that fires nothing also holds the row still.
  lastAttackTapAt_ = Time::time();
  int index = -1;
  for (size_t i = 0; i < countersUI.size(); ++i)
    if (countersUI[i].attackID == attackID) index = int(i);
  if (index < 0) Log::Error("Attack Not Found!");
  else Log::Info("{}", attackID);
  Player* tank = User();
  if (!tank) return;
  const std::vector<AttackStock> attacks = TankAttacks(*tank);
  // The button's index serves here as the position in the tank's list, so both must stand in the
  // same order. The bounds tests cover an unknown id (-1) and a tank with fewer attacks than
  // buttons.
  bool stocked = index >= 0 && size_t(index) < attacks.size() && attacks[size_t(index)].count > 0;
  if (!stocked) {
    // Without stock the request still goes to the tank, but with no callbacks, so the button and
    // its bar stay as they are.
    tank->DoSpecialAttack(attackID);
    return;
  }
  const AttackCounter& counter = countersUI[size_t(index)];
  if (counter.button) counter.button->interactable = false;
  if (counter.timer) {
    counter.timer->gameObject().SetShown(true);
    counter.timer->SetValue(0);
  }
  // The callbacks run after this method has returned, when the scene's objects may be gone, so
  // they hold their own Refs and test them before each use.
  Ref<Button> button = counter.button;
  Ref<Slider> timer = counter.timer;
  Ref<GameManagement> self(this);
  tank->DoSpecialAttack(
      attackID,
      [timer](TemporaryEvent& e) {
        if (timer) timer->SetValue(e.timeToFinish > 0 ? e.timer / e.timeToFinish : 1);
      },
      [button, timer, self](TemporaryEvent&) {
        // Enabled first; UpdateAttacks then sets the button from the stock that is left, so a
        // spent last charge disables it again.
        if (button) button->interactable = true;
        if (timer) timer->gameObject().SetShown(false);
        if (self) self->UpdateAttacks();
      });
}

} // namespace tf
