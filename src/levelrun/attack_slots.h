#pragma once
// Which attack button goes to which slot: the best-stocked attack takes slot 0, the next one slot
// 1, and so on. Among equal stocks the attack that comes first in the tank's list wins.
#include <cstdint>
#include <string>
#include <vector>

namespace tf {

struct AttackStock {
  std::string id;
  int32_t count = 0;
};

/// For every slot a (0 ... slots - 1), the index in `buttonIds` of the button that goes there, or
/// -1 when no attack or no button is left for it. `tankAttacks` is the tank's list in its order;
/// when several buttons carry the picked id, the last one is taken.
std::vector<int> OrderAttackSlots(const std::vector<AttackStock>& tankAttacks, const std::vector<std::string>& buttonIds,
                                  size_t slots);

} // namespace tf
