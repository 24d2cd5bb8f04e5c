/*
 * Adds a share of the maximum health to the tank's current health, capped at the maximum.
 */
#include "attacks/heal_attack.h"

#include <algorithm>

#include "player/health_handler.h"
#include "player/player.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(HealAttack, SpecialAttack)

int32_t HealAttack::Healed(int32_t current, int32_t max, float multiplier) {
  // The cast drops the fraction: 40 of 101 with multiplier 0.5 gives 40 + 50 = 90.
  return std::min(max, current + int32_t(multiplier * float(max)));
}

bool HealAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  if (HealthHandler* h = player.healthHandler())
    h->SetCurrentHealth(Healed(h->CurrentHealth(), h->maxHealth, healthMultiplier));
  return true;
}

} // namespace tf
