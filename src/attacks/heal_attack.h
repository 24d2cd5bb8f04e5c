#pragma once
// `HealAttack`: restores `healthMultiplier` of the tank's maximum health, up to the maximum.
#include <cstdint>

#include "player/attack_record.h"

namespace tf {

class HealAttack final : public SpecialAttack {
public:
  template <class F> static void Fields(F& f) {
    SpecialAttack::Fields(f);
    f.Field("healthMultiplier", &HealAttack::healthMultiplier).Range(0, 100);
  }

  float healthMultiplier = 0.3f;

  bool DoAttack(Player& player) override;
  /// min(max, current + trunc(multiplier × max)).
  static int32_t Healed(int32_t current, int32_t max, float multiplier);
};

} // namespace tf
