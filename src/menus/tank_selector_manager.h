#pragma once
// `TankSelectorManager`: the "Tank Selector" scene's controller. Sixteen tanks in four groups of
// four: owned tanks can be chosen and upgraded, the others bought once their group is unlocked
// (group g once level 10 × g is); the same screen sells the special-attack stock of the next run.
// Choosing a tank opens the enter-level panel, whose Play loads the garage of the chosen level's
// group. The upgrade panel (`UpgradeDetails`) and the preview panel (`PreviewDetails`) each follow
// one tank at a time (`selected`, -1 when closed).
//
// Every price, ownership, level and stock is read and written through SerializationManagement,
// which saves at once.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "save/serialization_management.h"

namespace tf {

class Button;
class FadeEffect;
class MoneyAlert;
struct SpriteImage;
class TankSelectorManager;
class Text;
class UiImage;

/// One entry of the tank list.
struct TankProperties {
  Ref<GameObject> buyButton;      // shown while not owned
  Ref<GameObject> upgradeButton;  // shown while owned; its first label shows the level
  Ref<Text> priceText;
  Ref<Text> levelText;            // may be missing
  Ref<GameObject> levelCaption;   // "LEVEL" before levelText; both hidden while the group is locked
  Ref<GameObject> lockIcon;       // shown while the tank's group is locked
  Ref<GameObject> selectedMark;   // shown on the tank the next level is played with
  template <class F> static void Fields(F& f) {
    f.Field("buyButton", &TankProperties::buyButton);
    f.Field("upgradeButton", &TankProperties::upgradeButton);
    f.Field("priceText", &TankProperties::priceText);
    f.Field("levelText", &TankProperties::levelText);
    f.Field("levelCaption", &TankProperties::levelCaption);
    f.Field("lockIcon", &TankProperties::lockIcon);
    f.Field("selectedMark", &TankProperties::selectedMark);
  }
};

/// The part of a panel that belongs to one tank group.
struct SessonDetails {
  Ref<GameObject> panel;
  Ref<Text> levelText;
  template <class F> static void Fields(F& f) {
    f.Field("panel", &SessonDetails::panel);
    f.Field("levelText", &SessonDetails::levelText);
  }
};

/// The upgrade panel of the tank selector.
struct UpgradeDetails {
  Ref<GameObject> mainPanel;
  Ref<UiImage> tankSlot;
  Ref<Button> upgradeButton;
  std::vector<std::shared_ptr<const SpriteImage>> tankSprites;  // one per tank
  std::vector<SessonDetails> sessons;                      // one per tank group
  Ref<Text> priceText;
  Ref<Text> damageText;  // carries a CounterUI
  Ref<Text> healthText;  // carries a CounterUI
  Ref<TankSelectorManager> manager;
  bool activated = false;
  int32_t selected = -1;

  template <class F> static void Fields(F& f) {
    f.Field("mainPanel", &UpgradeDetails::mainPanel);
    f.Field("tankSlot", &UpgradeDetails::tankSlot);
    f.Field("upgradeButton", &UpgradeDetails::upgradeButton);
    f.Field("tankSprites", &UpgradeDetails::tankSprites);
    f.Field("sessons", &UpgradeDetails::sessons);
    f.Field("priceText", &UpgradeDetails::priceText);
    f.Field("damageText", &UpgradeDetails::damageText);
    f.Field("healthText", &UpgradeDetails::healthText);
    f.Field("manager", &UpgradeDetails::manager);
  }

  void Activate(int index);
  /// Upgrades the selected tank; false when closed, at level 10, or the coins do not cover it
  /// (silently: this panel shows no alert).
  bool Upgrade();
  void Deactivate();

private:
  void UpdateUI(int32_t level);
};

/// The preview panel of the tank selector.
struct PreviewDetails {
  Ref<GameObject> mainPanel;
  std::vector<SessonDetails> sessons;
  Ref<Text> damageText;
  Ref<Text> healthText;
  Ref<Text> featuresText;              // the tank's gun features in words; may be absent
  std::vector<Ref<GameObject>> tanks;  // one model per tank
  Ref<TankSelectorManager> manager;
  int32_t selected = -1;

  template <class F> static void Fields(F& f) {
    f.Field("mainPanel", &PreviewDetails::mainPanel);
    f.Field("sessons", &PreviewDetails::sessons);
    f.Field("damageText", &PreviewDetails::damageText);
    f.Field("healthText", &PreviewDetails::healthText);
    f.Field("featuresText", &PreviewDetails::featuresText);
    f.Field("tanks", &PreviewDetails::tanks);
    f.Field("manager", &PreviewDetails::manager);
  }

  bool Enabled() const;
  void Activate(int index);
  void Deactivate();
};

class TankSelectorManager final : public Component {
  TF_COMPONENT(TankSelectorManager)
public:
  template <class F> static void Fields(F& f) {
    f.Field("fadeEffect", &TankSelectorManager::fadeEffect);
    f.Field("moneyAlert", &TankSelectorManager::moneyAlert);
    f.Field("mainPanel", &TankSelectorManager::mainPanel);
    f.Field("previewUIPanel", &TankSelectorManager::previewUIPanel);
    f.Field("enterLevelPanel", &TankSelectorManager::enterLevelPanel);
    f.Field("levelText", &TankSelectorManager::levelText);
    f.Field("healthText", &TankSelectorManager::healthText);
    f.Field("damageText", &TankSelectorManager::damageText);
    f.Field("scoreText", &TankSelectorManager::scoreText);
    f.Field("gemsText", &TankSelectorManager::gemsText);
    f.Field("upgradeManagement", &TankSelectorManager::upgradeManagement);
    f.Field("tanks", &TankSelectorManager::tanks);
    f.Field("previewTanks", &TankSelectorManager::previewTanks);
    f.Field("attacksCounters", &TankSelectorManager::attacksCounters);
    f.Field("attacksPlusIcons", &TankSelectorManager::attacksPlusIcons);
    f.Field("upgradeDetails", &TankSelectorManager::upgradeDetails);
    f.Field("previewDetails", &TankSelectorManager::previewDetails);
    f.Method("SelectTank", &TankSelectorManager::SelectTank);
    f.Method("EnablePreview", &TankSelectorManager::EnablePreview);
    f.Method("DisablePreview", &TankSelectorManager::DisablePreview);
    f.Method("UpdatePreviewUI", &TankSelectorManager::UpdatePreviewUI);
    f.Method("UpgradeTank", &TankSelectorManager::UpgradeTank);
    f.Method("UpgradeSelected", &TankSelectorManager::UpgradeSelectedPress);
    f.Method("CancelUpgrade", &TankSelectorManager::CancelUpgrade);
    f.Method("BuyTank", &TankSelectorManager::BuyTank);
    f.Method("BuyAttack", &TankSelectorManager::BuyAttack);
    f.Method("Play", &TankSelectorManager::Play);
    f.Method("PlayWithGarageUpgrade", &TankSelectorManager::PlayWithGarageUpgrade);
    f.Method("Back", &TankSelectorManager::Back);
    f.Method("EnableEnterLevelPanel", &TankSelectorManager::EnableEnterLevelPanel);
    f.Method("DisableEnterLevel", &TankSelectorManager::DisableEnterLevel);
  }

  /// Coins one unit of special-attack stock costs.
  static constexpr int32_t kAttackPrice = SerializationManagement::attackPrice;
  /// Most units of one attack in stock (the last entry, the one-off item, holds one).
  static constexpr int32_t kAttackStockLimit = SerializationManagement::attackStockLimit;

  Ref<FadeEffect> fadeEffect;
  Ref<MoneyAlert> moneyAlert;
  Ref<GameObject> mainPanel;         // the tank list
  Ref<GameObject> previewUIPanel;    // scene decoration
  Ref<GameObject> enterLevelPanel;   // shown after a tank is chosen
  Ref<Text> levelText, healthText, damageText;  // written by UpdatePreviewUI
  std::vector<Ref<Text>> scoreText;  // the total score
  std::vector<Ref<Text>> gemsText;   // the coins, exact (they are spent here)
  Ref<GameObject> upgradeManagement; // the garage's upgrade screen, shown before the garage opens
  std::vector<TankProperties> tanks;            // one per tank index
  std::vector<Ref<GameObject>> previewTanks;    // tank objects: the source of base health and damage
  std::vector<Ref<Text>> attacksCounters;       // one per attack index
  std::vector<Ref<GameObject>> attacksPlusIcons;
  UpgradeDetails upgradeDetails;
  PreviewDetails previewDetails;
  std::vector<int32_t> healths;  // base health per tank, filled on creation
  std::vector<int32_t> damages;  // base bullet damage per tank, filled on creation

  void OnCreate() override;
  void Update() override;

  void UpdateTanks();
  void UpdateCounters();
  void UpdateGems();

  void SelectTank(int index);
  void EnablePreview(int index);
  void DisablePreview();
  void UpdatePreviewUI(int index);
  void UpgradeTank(int index);
  bool UpgradeSelected();
  void CancelUpgrade();
  void BuyTank(int index);
  void BuyAttack(int attackIndex);
  void Play();
  /// Shows the upgrade screen (so the garage hosts it) and plays.
  void PlayWithGarageUpgrade();
  void Back();
  void EnableEnterLevelPanel();
  void DisableEnterLevel();

  /// Tanks the screen handles: the list's entries, at most the game's sixteen.
  int TankCount() const;
  /// A tank's stored upgrade level, clamped to 0 ... 10 (logged when the save holds another).
  static int32_t UpgradeLevel(int tankIndex);
  int32_t BaseHealth(int tankIndex) const;
  int32_t BaseDamage(int tankIndex) const;
  /// The gun features of tank `tankIndex` in words (its preview tank's), empty when unknown.
  std::string FeaturesOf(int tankIndex) const;

private:
  void UpgradeSelectedPress() { UpgradeSelected(); }
  void SwapPanels(Ref<GameObject> hide, Ref<GameObject> show);
};

} // namespace tf
