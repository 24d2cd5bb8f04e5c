#pragma once
// `UpgradeManagement`: the upgrade screen a garage can host. It is shown in the tank selector just
// before the garage loads and survives that load; the garage places it at its tank and opens it
// (Enable) once faded in. It shows the chosen tank's own figures at its upgrade level, as the tank
// selector does (tank_figures.h), what the next upgrade adds and what it costs. Upgrade plays the
// particle effects and pops the numbers; Back returns to the tank selector and removes the screen.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"

namespace tf {

class MoneyAlert;
class Particles;
class Text;

class UpgradeManagement final : public Component {
  TF_COMPONENT(UpgradeManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("upgradeEffects", &UpgradeManagement::upgradeEffects);
    f.Field("uiRoot", &UpgradeManagement::uiRoot);
    f.Field("upgradeButton", &UpgradeManagement::upgradeButton);
    f.Field("moneyAlert", &UpgradeManagement::moneyAlert);
    f.Field("tankLevel", &UpgradeManagement::tankLevel);
    f.Field("damageText", &UpgradeManagement::damageText);
    f.Field("healthText", &UpgradeManagement::healthText);
    f.Field("damageGainText", &UpgradeManagement::damageGainText);
    f.Field("healthGainText", &UpgradeManagement::healthGainText);
    f.Field("priceText", &UpgradeManagement::priceText);
    f.Field("duration", &UpgradeManagement::duration).Range(0, 3600);
    f.Field("tankTemplates", &UpgradeManagement::tankTemplates);
    f.Method("Enable", &UpgradeManagement::Enable);
    f.Method("Upgrade", &UpgradeManagement::Upgrade);
    f.Method("Back", &UpgradeManagement::Back);
  }

  std::vector<Ref<Particles>> upgradeEffects;
  Ref<GameObject> uiRoot;
  Ref<GameObject> upgradeButton;
  Ref<MoneyAlert> moneyAlert;
  Ref<Text> tankLevel, damageText, healthText;  // each carries a CounterUI
  Ref<Text> damageGainText, healthGainText;     // what the next upgrade adds ("+3"); empty at the top level
  Ref<Text> priceText;                          // the next upgrade's price, exact; "-" at the top level
  float duration = 2;       // seconds of the effects before the numbers change
  std::vector<Ref<GameObject>> tankTemplates;  // one per tank index: the source of its base figures
  int32_t selected = 0;     // the tank shown

  void OnCreate() override;
  void Enable();
  void Upgrade();
  void Back();

private:
  void Refresh();
};

} // namespace tf
