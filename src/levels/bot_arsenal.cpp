/*
 * Tries the rules in a fixed order and returns at the first usable attack, so one call gives at
 * most one id.
 */
#include "levels/bot_arsenal.h"

namespace tf {

std::optional<std::string> BotArsenal::Choose(const std::vector<BotAttackOption>& options, const BotSituation& s) const {
  // An id that is not among the options counts as unusable.
  auto usable = [&](const std::string& id) {
    for (const BotAttackOption& o : options)
      if (o.id == id) return o.ready && o.stock > 0;
    return false;
  };
  if (s.health < healBelow && usable("Heal Attack")) return "Heal Attack";
  if (!s.shielded && (s.health < shieldBelow || s.bulletsClose >= shieldBullets) && usable("Shelter Attack"))
    return "Shelter Attack";
  if (s.targetsAhead >= crowd)
    for (const std::string& id : fieldAttacks)
      if (usable(id)) return id;
  if (s.targetsAhead >= 1)
    for (const std::string& id : companions)
      if (usable(id)) return id;
  // With keep at 1, a stock of 2 qualifies and a stock of 1 does not.
  if (s.finale)
    for (const BotAttackOption& o : options)
      if (o.ready && o.stock > keep) return o.id;
  return std::nullopt;
}

} // namespace tf
