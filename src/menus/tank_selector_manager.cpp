/*
 * Runs the tank selection screen: it reads the saved state, writes it into labels, buttons and
 * panels, and sends purchases back to the save. OnCreate caches base figures from the preview
 * tanks, then draws the list and counters. After a purchase the screen is not redrawn by itself,
 * so each action calls the Update method for what it changed. The upgrade and preview panels are
 * plain structs that reach the cached figures and refreshes through their `manager` reference,
 * while the manager opens and closes them. Leaving the list or the scene passes through the fade
 * when one is set.
 */
#include "menus/tank_selector_manager.h"

#include <algorithm>
#include <fmt/format.h>

#include "menus/checked_index.h"
#include "menus/label_updates.h"
#include "widgets/money_alert.h"
#include "menus/tank_figures.h"
#include "menus/upgrade_display.h"
#include "runtime/core/log.h"
#include "runtime/input/input.h"
#include "runtime/ui/back_key_overlay.h"
#include "runtime/ui/button.h"
#include "runtime/ui/text.h"
#include "runtime/ui/ui_image.h"
#include "save/serialization_management.h"
#include "widgets/counter.h"
#include "widgets/counter_ui.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(TankSelectorManager)

namespace display = upgrade_display;

namespace {

// Scene references may be unset or gone, so an empty one is skipped and callers need no checks of
// their own.
void SetShown(const Ref<GameObject>& object, bool shown) {
  if (GameObject* o = object.Get()) o->SetShown(shown);
}

using menu_labels::Pop;
using menu_labels::SetText;

// Gives null when the panel lists fewer groups than the tank's group needs. A negative group would
// become a huge size_t and fail the same test.
const SessonDetails* GroupDetails(const std::vector<SessonDetails>& sessons, int tankIndex) {
  size_t group = size_t(display::TankGroup(tankIndex));
  return group < sessons.size() ? &sessons[group] : nullptr;
}

} // namespace

// --- the tank list ---

int TankSelectorManager::TankCount() const { return int(std::min(tanks.size(), SerializationManagement::tanksPrices.size())); }

// Static, so the panel structs can call it without a manager. A level in range returns before the
// message is formatted, which keeps the usual path cheap. CheckedIndex takes a count rather than a
// maximum, hence the + 1: levels 0 to 10 are 11 valid values.
int32_t TankSelectorManager::UpgradeLevel(int tankIndex) {
  int32_t stored = SerializationManagement::GetTankUpgradeLevel(tankIndex);
  if (stored >= 0 && stored <= SerializationManagement::kMaxUpgradeLevel) return stored;
  return CheckedIndex(fmt::format("Tank Selector: the upgrade level of tank {}", tankIndex), stored, SerializationManagement::kMaxUpgradeLevel + 1);
}

// TankCount does not look at previewTanks, so a valid list index may still have no cached figure;
// it then reads as 0.
int32_t TankSelectorManager::BaseHealth(int tankIndex) const {
  return tankIndex >= 0 && size_t(tankIndex) < healths.size() ? healths[size_t(tankIndex)] : 0;
}

int32_t TankSelectorManager::BaseDamage(int tankIndex) const {
  return tankIndex >= 0 && size_t(tankIndex) < damages.size() ? damages[size_t(tankIndex)] : 0;
}

std::string TankSelectorManager::FeaturesOf(int tankIndex) const {
  // No separate test for negatives is needed: -1 converts to the largest size_t and fails the
  // comparison.
  return size_t(tankIndex) < previewTanks.size() ? FeaturesText(previewTanks[size_t(tankIndex)].Get()) : std::string();
}

// Tank 0 is granted before UpdateTanks so that the first drawing already shows it as owned. The
// caches are sized and zeroed up front, which lets a preview tank with missing components be
// skipped while the indices of the others stay aligned.
void TankSelectorManager::OnCreate() {
  SerializationManagement::BuyTank(0);  // tank 0 costs nothing: always owned
  healths.assign(previewTanks.size(), 0);
  damages.assign(previewTanks.size(), 0);
  for (size_t i = 0; i < previewTanks.size(); ++i) {
    std::string missing;
    const std::optional<TankFigures> figures = BaseFigures(previewTanks[i].Get(), missing);
    if (!figures) {
      Log::Error("Tank Selector: preview tank {} has no {}; its health and damage show 0", i, missing);
      continue;
    }
    healths[i] = figures->health;
    damages[i] = figures->damage;
  }
  UpdateTanks();
  UpdateCounters();
  UpdateGems();
  for (const Ref<Text>& label : scoreText) SetText(label, Counter::BigNumberToString(SerializationManagement::TotalScore()));
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeOut();
}

void TankSelectorManager::Update() {
  if (SceneBackKeyDown()) Back();
}

// Redraws each entry from the save. The group lock matters only for tanks not yet owned; an owned
// tank keeps its upgrade button whatever the current level. For example, with unlockedGroup 0, an
// unowned tank of group 1 gives 0 < 1, so its buy button is visible but disabled, the lock appears
// and the level line is hidden.
void TankSelectorManager::UpdateTanks() {
  const int unlockedGroup = SerializationManagement::UnlockedTankGroup(SerializationManagement::CurrentLevel());
  for (int i = 0; i < TankCount(); ++i) {
    const TankProperties& entry = tanks[size_t(i)];
    const std::string level = display::LevelText(UpgradeLevel(i));
    bool locked = false;
    if (SerializationManagement::Owned(i)) {
      SetShown(entry.upgradeButton, true);
      SetShown(entry.buyButton, false);
      if (GameObject* up = entry.upgradeButton.Get())
        if (Text* label = up->FindInTree<Text>(true)) label->text = level;
      SetShown(entry.lockIcon, false);
    } else {
      SetShown(entry.upgradeButton, false);
      SetShown(entry.buyButton, true);
      SetText(entry.priceText, std::to_string(SerializationManagement::GetTankPrice(i)));
      locked = unlockedGroup < display::TankGroup(i);
      if (GameObject* buy = entry.buyButton.Get())
        if (Button* button = buy->GetComponent<Button>()) button->interactable = !locked;
      SetShown(entry.lockIcon, locked);
    }
    SetText(entry.levelText, level);
    // The lock's "level N" takes the place of the tank's level line.
    SetShown(entry.levelCaption, !locked);
    if (Text* label = entry.levelText.Get()) label->gameObject().SetShown(!locked);
    SetShown(entry.selectedMark, SerializationManagement::Owned(i) && i == SerializationManagement::SelectedTank());
  }
}

void TankSelectorManager::UpdateCounters() {
  for (size_t a = 0; a < attacksCounters.size(); ++a) {
    const int32_t n = SerializationManagement::GetAttacksCount(int(a));
    // The plus icon and the number take turns: stock 0 shows the icon, stock 1 or more the number.
    // The icon list may be shorter than the counter list, hence the bounds check.
    if (a < attacksPlusIcons.size()) SetShown(attacksPlusIcons[a], n == 0);
    if (Text* label = attacksCounters[a].Get()) {
      label->gameObject().SetShown(n > 0);
      label->text = std::to_string(n);
    }
  }
}

void TankSelectorManager::UpdateGems() {
  for (const Ref<Text>& label : gemsText) SetText(label, Counter::ExactNumberToString(SerializationManagement::Coins()));
}

// --- buying ---

void TankSelectorManager::BuyTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  if (SerializationManagement::BuyTank(index)) {
    UpdateGems();
    UpdateTanks();
  } else if (MoneyAlert* alert = moneyAlert.Get()) {
    alert->Init({0, 0});
  }
}

void TankSelectorManager::BuyAttack(int attackIndex) {
  if (!ValidIndex("Tank Selector: attack", attackIndex, int(attacksCounters.size()))) return;
  const int32_t n = SerializationManagement::GetAttacksCount(attackIndex);
  const int32_t c = SerializationManagement::Coins();
  // The last counter is the one-off item, so the meaning of an index depends on the list's length:
  // with five counters, index 4 can be bought only while its stock is 0, and indices 0 to 3 up to
  // kAttackStockLimit.
  const bool oneOff = attackIndex == int(attacksCounters.size()) - 1;
  if (n < kAttackStockLimit && c >= kAttackPrice && (n == 0 || !oneOff)) {
    SerializationManagement::SetCoins(SerializationManagement::Coins() - kAttackPrice);
    SerializationManagement::SetAttacksCount(attackIndex, n + 1);
    UpdateCounters();
    UpdateGems();
  } else if (SerializationManagement::Coins() < kAttackPrice) {
    // A refusal for the stock limit alone shows nothing.
    if (MoneyAlert* alert = moneyAlert.Get()) alert->Init({0, 0});
  }
}

// --- choosing and playing ---

void TankSelectorManager::SelectTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  // Selecting a tank that is not owned does nothing, so the saved selection cannot be moved to one
  // from here.
  if (!SerializationManagement::Owned(index)) return;
  SerializationManagement::SetSelectedTank(index);
  UpdateTanks();
  EnableEnterLevelPanel();
}

// The swap is handed to FadeIn as a callback, and fades back out once the panels have changed. It
// captures copies of the references instead of the manager or the parameters, so it can still run
// after this method has returned, and each reference is checked again at that point. Without a
// fade the panels swap at once.
void TankSelectorManager::SwapPanels(Ref<GameObject> hide, Ref<GameObject> show) {
  Ref<FadeEffect> fade = fadeEffect;
  auto swap = [hide, show, fade] {
    SetShown(hide, false);
    SetShown(show, true);
    if (FadeEffect* f = fade.Get()) f->FadeOut();
  };
  if (FadeEffect* f = fade.Get()) f->FadeIn(swap);
  else swap();
}

void TankSelectorManager::EnableEnterLevelPanel() { SwapPanels(mainPanel, enterLevelPanel); }
void TankSelectorManager::DisableEnterLevel() { SwapPanels(enterLevelPanel, mainPanel); }

// Steps back one layer per press: an open preview closes first, then the enter-level panel returns
// to the list, and only with neither showing does the level selector load.
void TankSelectorManager::Back() {
  if (previewDetails.Enabled()) {
    previewDetails.Deactivate();
  } else if (GameObject* enter = enterLevelPanel.Get(); enter && enter->shown()) {
    DisableEnterLevel();
  } else {
    auto load = [] { SerializationManagement::LoadLevelSelectorScene(); };
    if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
    else load();
  }
}

void TankSelectorManager::Play() {
  // A damaged "Loaded" would name a garage that does not exist: bring it back into the game.
  const int32_t stored = SerializationManagement::AbsLoadedLevel();
  const int level = CheckedIndex("Tank Selector: the chosen level (save key \"Loaded\")", stored, SerializationManagement::LevelsCount());
  // Written only when the check changed it, because the setter saves at once; a valid level causes
  // no extra save.
  if (level != stored) SerializationManagement::SetLoadedLevel(level);
  auto load = [] { SerializationManagement::LoadGarageScene(); };
  if (FadeEffect* fade = fadeEffect.Get()) fade->FadeIn(load);
  else load();
}

void TankSelectorManager::PlayWithGarageUpgrade() {
  SetShown(upgradeManagement, true);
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

// Fills the manager's own three labels, which are separate from the fields of the same names
// inside previewDetails and use a different value format.
void TankSelectorManager::UpdatePreviewUI(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  const int32_t level = UpgradeLevel(index);
  SetText(levelText, "Current Level: " + display::LevelText(level));
  SetText(healthText, "Health: " + display::DetailValue(BaseHealth(index), level));
  SetText(damageText, "Damage: " + display::DetailValue(BaseDamage(index), level));
}

// Asks the panel itself instead of `selected`; a missing panel counts as closed.
bool PreviewDetails::Enabled() const {
  const GameObject* panel = mainPanel.Get();
  return panel && panel->shown();
}

void PreviewDetails::Activate(int index) {
  TankSelectorManager* owner = manager.Get();
  selected = index;
  if (GameObject* panel = mainPanel.Get()) panel->SetShown(true);
  if (size_t(index) < tanks.size()) SetShown(tanks[size_t(index)], true);
  const int32_t level = TankSelectorManager::UpgradeLevel(index);
  // Without a manager reference the panel still opens, with base figures of 0 and an empty
  // features line.
  const int32_t d = owner ? owner->BaseDamage(index) : 0;
  const int32_t h = owner ? owner->BaseHealth(index) : 0;
  SetText(damageText, fmt::format("Damage: {}", display::PreviewValue(d, level)));
  SetText(healthText, fmt::format("Health: {}", display::PreviewValue(h, level)));
  SetText(featuresText, owner ? owner->FeaturesOf(index) : std::string());
  if (const SessonDetails* group = GroupDetails(sessons, index)) SetText(group->levelText, display::LevelText(level));
  // Visits all groups rather than showing just one, so a group panel left visible by an earlier
  // tank is hidden again.
  for (size_t g = 0; g < sessons.size(); ++g) SetShown(sessons[g].panel, int(g) == display::TankGroup(index));
}

// Safe to call twice: -1 means nothing is open. The tank model and group panel are found through
// `selected`, so it is reset last.
void PreviewDetails::Deactivate() {
  if (selected == -1) return;
  SetShown(mainPanel, false);
  if (size_t(selected) < tanks.size()) SetShown(tanks[size_t(selected)], false);
  if (const SessonDetails* group = GroupDetails(sessons, selected)) SetShown(group->panel, false);
  selected = -1;
}

// --- upgrade panel ---

void TankSelectorManager::UpgradeTank(int index) {
  if (!ValidIndex("Tank Selector: tank", index, TankCount())) return;
  upgradeDetails.Activate(index);
}

bool TankSelectorManager::UpgradeSelected() { return upgradeDetails.Upgrade(); }

void TankSelectorManager::CancelUpgrade() { upgradeDetails.Deactivate(); }

// `selected` must be set before UpdateUI, which takes the price, group and base figures from it.
// `activated` is what lets Upgrade go ahead.
void UpgradeDetails::Activate(int index) {
  selected = index;
  activated = true;
  SetShown(mainPanel, true);
  if (UiImage* slot = tankSlot.Get())
    if (size_t(index) < tankSprites.size()) slot->sprite = tankSprites[size_t(index)];
  if (const SessonDetails* group = GroupDetails(sessons, index)) SetShown(group->panel, true);
  UpdateUI(TankSelectorManager::UpgradeLevel(index));
}

void UpgradeDetails::UpdateUI(int32_t level) {
  TankSelectorManager* owner = manager.Get();
  if (Button* button = upgradeButton.Get()) button->interactable = level < SerializationManagement::kMaxUpgradeLevel;
  // The price belongs to the step up from `level`: level 9 still shows the price of reaching 10,
  // while level 10 has no further step and shows a dash.
  SetText(priceText, level > 9 ? std::string("-") : std::to_string(SerializationManagement::GetUpgradePrice(selected, level)));
  if (const SessonDetails* group = GroupDetails(sessons, selected)) SetText(group->levelText, display::LevelText(level));
  SetText(damageText, std::to_string(display::UpgradePanelValue(owner ? owner->BaseDamage(selected) : 0, level)));
  SetText(healthText, std::to_string(display::UpgradePanelValue(owner ? owner->BaseHealth(selected) : 0, level)));
}

bool UpgradeDetails::Upgrade() {
  if (!activated || selected < 0) return false;
  if (TankSelectorManager::UpgradeLevel(selected) >= SerializationManagement::kMaxUpgradeLevel) return false;
  const int32_t price = SerializationManagement::GetUpgradePrice(selected);
  // The coins are compared first, so a short balance never reaches UpgradeTank; its own refusal
  // also ends here, before any label changes.
  if (SerializationManagement::Coins() < price || !SerializationManagement::UpgradeTank(selected)) return false;
  Pop(damageText);
  Pop(healthText);
  if (const SessonDetails* group = GroupDetails(sessons, selected)) Pop(group->levelText);
  // The level is read back from the save instead of being counted up here, so the panel shows what
  // was stored.
  UpdateUI(TankSelectorManager::UpgradeLevel(selected));
  if (TankSelectorManager* owner = manager.Get()) owner->UpdateGems();
  return true;
}

// The group panel is looked up through `selected`, so that is cleared last. The list is redrawn
// here because Upgrade refreshes only this panel and the coins, leaving the level labels behind it
// at their old values.
void UpgradeDetails::Deactivate() {
  activated = false;
  SetShown(mainPanel, false);
  if (selected >= 0)
    if (const SessonDetails* group = GroupDetails(sessons, selected)) SetShown(group->panel, false);
  if (TankSelectorManager* owner = manager.Get()) owner->UpdateTanks();
  selected = -1;
}

} // namespace tf
