/*
 * Runs the tank shop screen on top of the saved game. Creation caches each preview tank's base
 * health and damage, fills the list, the stock counters, the coins and the score, and then fades
 * the view in. Button methods check their index, change the save through SerializationManagement
 * and redraw the labels that the change touches. The upgrade and preview panels keep their own
 * `selected` tank and reach back through `manager` for the base values, so the caches must be
 * filled before either opens. Panel swaps and scene loads run as callbacks of the fade, or
 * directly when there is no fade effect.
 */
#include "menus/tank_selector_manager.h"

#include <algorithm>
#include <fmt/format.h>

#include "menus/checked_index.h"
#include "menus/money_alert.h"
#include "menus/upgrade_display.h"
#include "player/health_handler.h"
#include "player/player.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/serialization_management.h"
#include "ui/counter.h"
#include "ui/counter_ui.h"
#include "ui/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(TankSelectorManager)

using SM = SerializationManagement;
namespace display = upgrade_display;

namespace {

// Scene references may be empty, so this helper and the two below skip a null one and callers need
// no test of their own.
void SetActive(const Ref<GameObject>& object, bool active) {
  if (GameObject* o = object.Get()) o->SetActive(active);
}

void SetText(const Ref<Text>& label, std::string text) {
  if (Text* t = label.Get()) t->text = std::move(text);
}

// Plays the label's animation if a CounterUI sits on the same object; otherwise does nothing.
void Pop(const Ref<Text>& label) {
  if (Text* t = label.Get())
    if (CounterUI* pop = t->gameObject().GetComponent<CounterUI>()) pop->Animate();
}

// Null when the panel list has no entry for the tank's group, so callers must test the result. A
// negative group would turn into a huge size_t and be refused by the same comparison.
const SessonDetails* GroupDetails(const std::vector<SessonDetails>& sessons, int tankIndex) {
  size_t group = size_t(display::TankGroup(tankIndex));
  return group < sessons.size() ? &sessons[group] : nullptr;
}

} // namespace

// --- the tank list ---

int TankSelectorManager::TankCount() const { return int(std::min(tanks.size(), SM::tanksPrices.size())); }

int32_t TankSelectorManager::UpgradeLevel(int tankIndex) {
  int32_t stored = SM::GetTankUpgradeLevel(tankIndex);
  // A valid level returns here, before the message string below is built.
  if (stored >= 0 && stored <= SM::kMaxUpgradeLevel) return stored;
  // CheckedIndex takes a count, not a maximum, hence the + 1: with a maximum of 10 the count is
  // 11, and level 10 stays valid.
  return CheckedIndex(fmt::format("Tank Selector: the upgrade level of tank {}", tankIndex), stored, SM::kMaxUpgradeLevel + 1);
}

// Gives 0 for an index without a cached value, since `tanks` may be longer than `previewTanks`.
int32_t TankSelectorManager::BaseHealth(int tankIndex) const {
  return tankIndex >= 0 && size_t(tankIndex) < healths.size() ? healths[size_t(tankIndex)] : 0;
}

int32_t TankSelectorManager::BaseDamage(int tankIndex) const {
  return tankIndex >= 0 && size_t(tankIndex) < damages.size() ? damages[size_t(tankIndex)] : 0;
}

void TankSelectorManager::OnCreate() {
  // Must come before UpdateTanks, which would otherwise show tank 0 with a buy button in a new
  // save.
  SM::BuyTank(0);  // tank 0 costs nothing: always owned
  // Both lists get their full size and zeros first, so a preview tank skipped in the loop keeps 0
  // and the later indices still line up.
  healths.assign(previewTanks.size(), 0);
  damages.assign(previewTanks.size(), 0);
  for (size_t i = 0; i < previewTanks.size(); ++i) {
    const GameObject* tank = previewTanks[i].Get();
    const HealthHandler* health = tank ? tank->GetComponent<HealthHandler>() : nullptr;
    const Player* player = tank ? tank->GetComponent<Player>() : nullptr;
    if (!health || !player) {
      Log::Error("Tank Selector: preview tank {} has no {}; its health and damage show 0", i,
                 !tank ? "object" : (!health ? "HealthHandler" : "Player"));
      continue;
    }
    healths[i] = health->maxHealth;
    damages[i] = player->bulletDamage;
  }
  UpdateTanks();
  UpdateCounters();
  UpdateGems();
  // The score is written just here, as nothing on this screen changes it; the coins have
  // UpdateGems because purchases do.
  for (const Ref<Text>& label : scoreText) SetText(label, Counter::BigNumberToString(SM::TotalScore()));
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut();
}

void TankSelectorManager::Update() {
  if (Input::GetBackKeyDown()) Back();
}

void TankSelectorManager::UpdateTanks() {
  // Integer division gives the highest unlocked group: level 23 gives 2, so groups 0 to 2 can be
  // bought and group 3 is locked.
  const int unlockedGroup = SM::CurrentLevel() / 10;
  for (int i = 0; i < TankCount(); ++i) {
    const TankProperties& entry = tanks[size_t(i)];
    const std::string level = display::LevelText(UpgradeLevel(i));
    if (SM::Owned(i)) {
      SetActive(entry.upgradeButton, true);
      SetActive(entry.buyButton, false);
      if (GameObject* up = entry.upgradeButton.Get())
        if (Text* label = up->GetComponentInChildren<Text>(true)) label->text = level;
      SetActive(entry.lockIcon, false);
    } else {
      SetActive(entry.upgradeButton, false);
      SetActive(entry.buyButton, true);
      SetText(entry.priceText, std::to_string(SM::GetTankPrice(i)));
      // A locked tank keeps its buy button and price visible; the button just cannot be pressed.
      const bool locked = unlockedGroup < display::TankGroup(i);
      if (GameObject* buy = entry.buyButton.Get())
        if (Button* button = buy->GetComponent<Button>()) button->interactable = !locked;
      SetActive(entry.lockIcon, locked);
    }
    SetText(entry.levelText, level);
  }
}

void TankSelectorManager::UpdateCounters() {
  for (size_t a = 0; a < attacksCounters.size(); ++a) {
    const int32_t n = SM::GetAttacksCount(int(a));
    // An empty stock shows the plus icon in place of the number. The icon list may be shorter than
    // the counters.
    if (a < attacksPlusIcons.size()) SetActive(attacksPlusIcons[a], n == 0);
    if (Text* label = attacksCounters[a].Get()) {
      label->gameObject().SetActive(n > 0);
      label->text = std::to_string(n);
    }
  }
}

void TankSelectorManager::UpdateGems() {
  for (const Ref<Text>& label : gemsText) SetText(label, Counter::BigNumberToString(SM::Coins()));
}

// --- buying ---

void TankSelectorManager::BuyTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  // The save class decides and takes the payment. Any refusal brings up the money alert, and the
  // labels are redrawn on success only.
  if (SM::BuyTank(index)) {
    UpdateGems();
    UpdateTanks();
  } else if (MoneyAlert* alert = moneyAlert.Get()) {
    alert->Init({0, 0});
  }
}

void TankSelectorManager::BuyAttack(int attackIndex) {
  if (!ValidIndex("Tank Selector: attack", attackIndex, int(attacksCounters.size()))) return;
  const int32_t n = SM::GetAttacksCount(attackIndex);
  const int32_t c = SM::Coins();
  // The last counter is the one-off item, so adding an entry to `attacksCounters` moves that rule
  // to the new last entry.
  const bool oneOff = attackIndex == int(attacksCounters.size()) - 1;
  // With 250 coins and no stock of a normal attack, two purchases succeed and leave 50; the third
  // fails on the price and shows the alert. The one-off item is refused as soon as one is held.
  if (n < kAttackStockLimit && c >= kAttackPrice && (n == 0 || !oneOff)) {
    SM::SetCoins(SM::Coins() - kAttackPrice);
    SM::SetAttacksCount(attackIndex, n + 1);
    UpdateCounters();
    UpdateGems();
  } else if (SM::Coins() < kAttackPrice) {
    // A refusal for the stock limit alone shows nothing.
    if (MoneyAlert* alert = moneyAlert.Get()) alert->Init({0, 0});
  }
}

// --- choosing and playing ---

void TankSelectorManager::SelectTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  // A tank that is not owned is ignored silently, leaving the saved choice as it was.
  if (!SM::Owned(index)) return;
  SM::SetSelectedTank(index);
  EnableEnterLevelPanel();
}

void TankSelectorManager::SwapPanels(Ref<GameObject> hide, Ref<GameObject> show) {
  Ref<FadeEffect> fade = fadeEffect;
  // The Refs are captured by value because the fade may run this after SwapPanels has returned.
  // FadeOut comes last, so the view is uncovered with the new panel already in place.
  auto swap = [hide, show, fade] {
    SetActive(hide, false);
    SetActive(show, true);
    if (FadeEffect* f = fade.Get()) f->FadeOut();
  };
  if (FadeEffect* f = fade.Get()) f->FadeIn(swap);
  else swap();
}

void TankSelectorManager::EnableEnterLevelPanel() { SwapPanels(mainPanel, enterLevelPanel); }
void TankSelectorManager::DisableEnterLevel() { SwapPanels(enterLevelPanel, mainPanel); }

// Closes one layer per press: the preview first, then the enter-level panel, and with neither open
// it leaves for the level selector.
void TankSelectorManager::Back() {
  if (previewDetails.Enabled()) {
    previewDetails.Deactivate();
  } else if (GameObject* enter = enterLevelPanel.Get(); enter && enter->activeSelf()) {
    DisableEnterLevel();
  } else {
    auto load = [] { SM::LoadLevelSelectorScene(); };
    if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
    else load();
  }
}

void TankSelectorManager::Play() {
  // A damaged "Loaded" would name a garage that does not exist: bring it back into the game.
  const int32_t stored = SM::AbsLoadedLevel();
  const int level = CheckedIndex("Tank Selector: the chosen level (save key \"Loaded\")", stored, SM::LevelsCount());
  // The corrected level has to be saved before the load, because LoadGarageScene takes no
  // argument. A valid level is not written again.
  if (level != stored) SM::SetLoadedLevel(level);
  auto load = [] { SM::LoadGarageScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

void TankSelectorManager::PlayWithGarageUpgrade() {
  SetActive(upgradeManagement, true);
  Play();
}

// --- preview ---

void TankSelectorManager::EnablePreview(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  previewDetails.Activate(index);
  // The preview panel also carries the tank's detail lines; a button calls one operation only.
  UpdatePreviewUI(index);
}

void TankSelectorManager::DisablePreview() { previewDetails.Deactivate(); }

void TankSelectorManager::UpdatePreviewUI(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  const int32_t level = UpgradeLevel(index);
  SetText(levelText, "Current Level: " + display::LevelText(level));
  SetText(healthText, "Health: " + display::DetailValue(BaseHealth(index), level));
  SetText(damageText, "Damage: " + display::DetailValue(BaseDamage(index), level));
}

// Asks the panel object itself rather than `selected`; a missing panel counts as closed, so Back
// moves on to its next case.
bool PreviewDetails::Enabled() const {
  const GameObject* panel = mainPanel.Get();
  return panel && panel->activeSelf();
}

void PreviewDetails::Activate(int index) {
  TankSelectorManager* owner = manager.Get();
  selected = index;
  if (GameObject* panel = mainPanel.Get()) panel->SetActive(true);
  if (size_t(index) < tanks.size()) SetActive(tanks[size_t(index)], true);
  const int32_t level = TankSelectorManager::UpgradeLevel(index);
  const int32_t d = owner ? owner->BaseDamage(index) : 0;
  const int32_t h = owner ? owner->BaseHealth(index) : 0;
  SetText(damageText, fmt::format("Damage: {}", display::PreviewValue(d, level)));
  SetText(healthText, fmt::format("Health: {}", display::PreviewValue(h, level)));
  if (const SessonDetails* group = GroupDetails(sessons, index)) SetText(group->levelText, std::to_string(level));
  // Sets each group panel on or off, so one left open by an earlier tank is closed here.
  for (size_t g = 0; g < sessons.size(); ++g) SetActive(sessons[g].panel, int(g) == display::TankGroup(index));
}

void PreviewDetails::Deactivate() {
  // Closing twice is harmless: -1 means there is no tank whose model and group panel need hiding.
  if (selected == -1) return;
  SetActive(mainPanel, false);
  if (size_t(selected) < tanks.size()) SetActive(tanks[size_t(selected)], false);
  if (const SessonDetails* group = GroupDetails(sessons, selected)) SetActive(group->panel, false);
  // Reset last, since the lines above still use it to find the model and the group panel.
  selected = -1;
}

// --- upgrade panel ---

void TankSelectorManager::UpgradeTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  upgradeDetails.Activate(index);
}

bool TankSelectorManager::UpgradeSelected() { return upgradeDetails.Upgrade(); }

void TankSelectorManager::CancelUpgrade() { upgradeDetails.Deactivate(); }

void UpgradeDetails::Activate(int index) {
  // Must be set before UpdateUI, which reads it for the price, the base values and the group
  // label.
  selected = index;
  activated = true;
  SetActive(mainPanel, true);
  if (UiImage* slot = tankSlot.Get())
    if (size_t(index) < tankSprites.size()) slot->sprite = tankSprites[size_t(index)];
  if (const SessonDetails* group = GroupDetails(sessons, index)) SetActive(group->panel, true);
  UpdateUI(TankSelectorManager::UpgradeLevel(index));
}

void UpgradeDetails::UpdateUI(int32_t level) {
  TankSelectorManager* owner = manager.Get();
  if (Button* button = upgradeButton.Get()) button->interactable = level < SM::kMaxUpgradeLevel;
  // At level 10 there is no next upgrade to price, so a dash is shown; level 9 still shows the
  // price of the last step.
  SetText(priceText, level > 9 ? std::string("-") : std::to_string(SM::GetUpgradePrice(selected, level)));
  if (const SessonDetails* group = GroupDetails(sessons, selected)) SetText(group->levelText, display::LevelText(level));
  SetText(damageText, std::to_string(display::UpgradePanelValue(owner ? owner->BaseDamage(selected) : 0, level)));
  SetText(healthText, std::to_string(display::UpgradePanelValue(owner ? owner->BaseHealth(selected) : 0, level)));
}

bool UpgradeDetails::Upgrade() {
  if (!activated || selected < 0) return false;
  if (TankSelectorManager::UpgradeLevel(selected) >= SM::kMaxUpgradeLevel) return false;
  // The price depends on the stored level, so it is read before UpgradeTank raises that level.
  const int32_t price = SM::GetUpgradePrice(selected);
  // The order matters: UpgradeTank changes the save, so it is reached only when the coins cover
  // the price.
  if (SM::Coins() < price || !SM::UpgradeTank(selected)) return false;
  Pop(damageText);
  Pop(healthText);
  if (const SessonDetails* group = GroupDetails(sessons, selected)) Pop(group->levelText);
  // Reads the level again, as the upgrade has just changed it. The tank list behind the panel
  // keeps its old level text until Deactivate redraws it.
  UpdateUI(TankSelectorManager::UpgradeLevel(selected));
  if (TankSelectorManager* owner = manager.Get()) owner->UpdateGems();
  return true;
}

void UpgradeDetails::Deactivate() {
  activated = false;
  SetActive(mainPanel, false);
  // CancelUpgrade can arrive with no tank selected; -1 must not be used to look up a group.
  if (selected >= 0)
    if (const SessonDetails* group = GroupDetails(sessons, selected)) SetActive(group->panel, false);
  // Brings the list up to date with the upgrades made while the panel was open.
  if (TankSelectorManager* owner = manager.Get()) owner->UpdateTanks();
  selected = -1;
}

} // namespace tf
