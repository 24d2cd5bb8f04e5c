#pragma once
// `AttackButtonsPanel`: the root of the template "Attack Buttons", the one set of special-attack
// buttons that every level scene uses. The level controller clones the template (its fields
// `attackButtons` and `attackButtonsParent`) and takes `countersUI` as its own buttons. A button of
// the template calls `Fire(index)` on this panel, which fires that button's attack through the
// level controller of the run (a template cannot name the scene's controller).
#include <vector>

#include "levelrun/attack_counter.h"
#include "runtime/core/component.h"

namespace tf {

class AttackButtonsPanel final : public Component {
  TF_COMPONENT(AttackButtonsPanel)
public:
  template <class F> static void Fields(F& f) {
    f.Field("countersUI", &AttackButtonsPanel::countersUI);
    f.Method("Fire", &AttackButtonsPanel::Fire);
  }

  /// The buttons, in the order of the tanks' special-attack lists.
  std::vector<AttackCounter> countersUI;

  /// Fires the attack of button `index` (GameManagement::DoAttack with its id).
  void Fire(int index);
};

} // namespace tf
