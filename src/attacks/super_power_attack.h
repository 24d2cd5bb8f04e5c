#pragma once
// `SuperPowerAttack`: tints the tank and multiplies its fire rate and base damage
// (`Player::powerMultiplier`) for the attack's lifetime (game time: only a paused game holds it).
#include "player/attack_record.h"
#include "runtime/math/color.h"

namespace tf {

class SuperPowerAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("tint", &SuperPowerAttack::tint);
    f.Field("multiplier", &SuperPowerAttack::multiplier).Range(0, 100);
  }

  Color tint{1, 0, 0, 1};  // the tank's colour while powered
  float multiplier = 1.5f; // the tank's powerMultiplier while powered

  bool DoAttack(Player& player) override;
};

} // namespace tf
