/*
 * Ranks the tank's attacks by repeatedly picking the largest stock left and maps each pick to its
 * button.
 */
#include "levelrun/attack_slots.h"

namespace tf {

std::vector<int> OrderAttackSlots(const std::vector<AttackStock>& tankAttacks, const std::vector<std::string>& buttonIds,
                                  size_t slots) {
  std::vector<int> out(slots, -1);
  std::vector<bool> taken(tankAttacks.size(), false);
  for (size_t a = 0; a < slots; ++a) {
    int pick = -1;
    for (size_t i = 0; i < tankAttacks.size(); ++i) {
      if (taken[i]) continue;
      // The strict comparison keeps the earlier attack on a tie: stocks {2, 5, 5} are picked as 1,
      // 2, 0.
      if (pick < 0 || tankAttacks[i].count > tankAttacks[size_t(pick)].count) pick = int(i);
    }
    if (pick < 0) continue;
    taken[size_t(pick)] = true;
    // A picked attack without a button still uses up its slot, which stays -1.
    for (size_t b = 0; b < buttonIds.size(); ++b)
      if (buttonIds[b] == tankAttacks[size_t(pick)].id) out[a] = int(b);
  }
  return out;
}

} // namespace tf
