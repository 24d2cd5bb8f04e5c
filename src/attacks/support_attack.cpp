/*
 * Creates two supporters below the field, mirrored about its centre, and sets their strength from
 * the tank's.
 */
#include "attacks/support_attack.h"

#include "player/health_handler.h"
#include "run/level_run_link.h"
#include "player/player.h"
#include "player/supporter_tank.h"
#include "runtime/core/engine.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(SupportAttack, SpecialAttack)

bool SupportAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  if (!supporterTank) return true;
  const Vec2 field = RunPlayField();
  const Vec3 base{0, -field.y, player.transform().position().z};
  const HealthHandler* tankHealth = player.healthHandler();
  // A bullet damage of 15 gives 7; a tank without a health handler gives a health of 0.
  const Strength strength = SupporterStrength(player.bulletDamage, tankHealth ? tankHealth->maxHealth : 0);
  for (float side : {-1.0f, 1.0f}) {
    // On a 16-wide field they start at x = -4 and 4.
    GameObject* clone = Instantiate(*supporterTank, base + Vec3{side * field.x * 0.25f, 0, 0}, Quat::Identity());
    if (auto* s = clone->GetComponent<SupporterTank>()) {
      s->damage = strength.damage;
      s->target = &player.transform();
      s->offset = {side * supporterOffset.x, supporterOffset.y};
    }
    if (auto* h = clone->GetComponent<HealthHandler>()) {
      h->maxHealth = strength.health;
      // Comes after the new maximum is set, so the supporter starts with full health.
      h->SetCurrentHealth(h->maxHealth);
    }
  }
  return true;
}

} // namespace tf
