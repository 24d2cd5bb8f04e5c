/*
 * Turns the index a template button passes in into an attack id and hands that id to the running
 * level controller.
 */
#include "levelrun/attack_buttons_panel.h"

#include "levelrun/game_management.h"
#include "runtime/core/log.h"
#include "runtime/ui/button.h"
#include "runtime/ui/slider.h"
#include "runtime/ui/text.h"

namespace tf {

TF_REGISTER_COMPONENT(AttackButtonsPanel)

void AttackButtonsPanel::Fire(int index) {
  if (index < 0 || size_t(index) >= countersUI.size()) {
    Log::Error("Attack button {} does not exist (the panel has {})", index, countersUI.size());
    return;
  }
  // With no controller running, the tap does nothing.
  if (GameManagement* run = GameManagement::Instance()) run->DoAttack(countersUI[size_t(index)].attackID);
}

} // namespace tf
