/*
 * Runs the upgrade screen: Enable takes the saved tank and fills the labels, Upgrade buys a level
 * and refills them after the effects, and Back leaves for the tank selector. The figures pass
 * through Refresh, which reads the level from SerializationManagement each time, so the labels
 * follow the save. Work that runs after its method has returned holds a Ref, because the screen
 * may be gone by then.
 */
#include "menus/upgrade_management.h"

#include "timeline/event_manager.h"
#include "menus/checked_index.h"
#include "menus/label_updates.h"
#include "widgets/money_alert.h"
#include "menus/tank_figures.h"
#include "menus/upgrade_display.h"
#include "runtime/core/engine.h"
#include "runtime/core/log.h"
#include "runtime/render/particles.h"
#include "runtime/ui/text.h"
#include "save/serialization_management.h"
#include "widgets/counter.h"
#include "widgets/counter_ui.h"
#include "widgets/fade_effect.h"

namespace tf {

TF_REGISTER_COMPONENT(UpgradeManagement)

namespace display = upgrade_display;

using menu_labels::Pop;
using menu_labels::SetText;

void UpgradeManagement::OnCreate() {
  // Carried from the tank selector into the garage; only a root object can be.
  if (!transform().parent()) MarkPersistent(gameObject());
}

void UpgradeManagement::Enable() {
  if (GameObject* ui = uiRoot.Get()) ui->SetShown(true);
  selected = CheckedIndex("Upgrade screen: the selected tank (save key \"Selected Tank\")", SerializationManagement::SelectedTank(),
                          int(SerializationManagement::tanksPrices.size()));
  Refresh();
}

void UpgradeManagement::Refresh() {
  int32_t level = SerializationManagement::GetTankUpgradeLevel(selected);
  // The bound is a count, so levels 0 to 10 need kMaxUpgradeLevel + 1.
  level = CheckedIndex("Upgrade screen: the upgrade level", level, SerializationManagement::kMaxUpgradeLevel + 1);
  std::string missing;
  // selected was bounded by the price list, not by this one, so the size is tested again; an index
  // past the end gives a null tank.
  const GameObject* tank = size_t(selected) < tankTemplates.size() ? tankTemplates[size_t(selected)].Get() : nullptr;
  const std::optional<TankFigures> base = BaseFigures(tank, missing);
  if (!base) Log::Error("Upgrade screen: tank {} has no {}; its health and damage show 0", selected, missing);
  const TankFigures figures = base.value_or(TankFigures{});
  SetText(damageText, std::to_string(display::UpgradePanelValue(figures.damage, level)));
  SetText(healthText, std::to_string(display::UpgradePanelValue(figures.health, level)));
  SetText(damageGainText, display::NextGainText(figures.damage, level));
  SetText(healthGainText, display::NextGainText(figures.health, level));
  // The top level has no next price, so none is looked up.
  SetText(priceText, level >= SerializationManagement::kMaxUpgradeLevel
                         ? std::string("-")
                         : Counter::ExactNumberToString(SerializationManagement::GetUpgradePrice(selected, level)));
  SetText(tankLevel, display::LevelText(level));
}

void UpgradeManagement::Upgrade() {
  const int32_t price = SerializationManagement::GetUpgradePrice(selected);
  // A balance equal to the price is enough; below it only the alert is shown.
  if (SerializationManagement::Coins() < price) {
    if (MoneyAlert* alert = moneyAlert.Get()) alert->Init({0, 0});
    return;
  }
  // The purchase comes before any effect, so a refusal leaves the screen and its button as they
  // were.
  if (!SerializationManagement::UpgradeTank(selected)) return;
  // Hidden until the timed event shows it again, so the button cannot start a second purchase
  // while the effects play.
  if (GameObject* button = upgradeButton.Get()) button->SetShown(false);
  for (const Ref<Particles>& effect : upgradeEffects)
    if (Particles* p = effect.Get()) {
      p->gameObject().SetShown(true);
      p->Play();
    }
  Ref<UpgradeManagement> self(this);
  EventManager::GetInstance().AddEvent(nullptr, UpdateMethod::Update, duration, nullptr, [self](TemporaryEvent&) {
    UpgradeManagement* screen = self.Get();
    if (!screen) return;
    Pop(screen->tankLevel);
    Pop(screen->damageText);
    Pop(screen->healthText);
    if (GameObject* button = screen->upgradeButton.Get()) button->SetShown(true);
    screen->Refresh();
  });
}

void UpgradeManagement::Back() {
  Ref<GameObject> screen(&gameObject());
  // A persistent screen is not removed by the scene load, so it is destroyed explicitly before the
  // selector is opened.
  auto leave = [screen] {
    if (GameObject* s = screen.Get()) Destroy(s);
    SerializationManagement::LoadTankSelectorScene();
  };
  // The garage's fade, not one the screen might carry.
  FadeEffect* fade = nullptr;
  // The first fade from a different scene than the screen's own is used; without one, leave runs
  // at once.
  for (FadeEffect* f : Engine::Current().FindAll<FadeEffect>())
    if (f->gameObject().scene() != gameObject().scene()) {
      fade = f;
      break;
    }
  if (fade) fade->FadeIn(leave);
  else leave();
}

} // namespace tf
