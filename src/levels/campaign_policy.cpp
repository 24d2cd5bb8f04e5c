/*
 * Turns a snapshot of the save store into the ordered list of controls to tap in the tank
 * selector. Planning buys nothing itself: a local coin count shrinks with each planned purchase,
 * so whatever an earlier step spends is gone for the later ones. Tank prices, groups and upgrade
 * limits come from SerializationManagement, the rest from the snapshot.
 */
#include "levels/campaign_policy.h"

#include <limits>

#include <fmt/format.h>

#include "save/serialization_management.h"

namespace tf {

using SM = SerializationManagement;

ShopState ReadShopState() {
  ShopState s;
  s.coins = SM::Coins();
  s.currentLevel = SM::CurrentLevel();
  for (int i = 0; i < int(s.owned.size()); ++i) {
    s.owned[size_t(i)] = SM::Owned(i);
    s.upgradeLevel[size_t(i)] = SM::GetTankUpgradeLevel(i);
  }
  for (int i = 0; i < kKeptAttacks; ++i) s.keptAttacks[size_t(i)] = SM::GetAttacksCount(i);
  return s;
}

ShopPlan PlanShopVisit(const ShopState& state) {
  ShopPlan plan;
  int32_t coins = state.coins;
  const int tanks = int(state.owned.size());
  int tank = 0;
  for (int i = 0; i < tanks; ++i)
    if (state.owned[size_t(i)]) tank = i;

  const int unlockedGroup = SM::UnlockedTankGroup(state.currentLevel);
  // Scans from the strongest tank down and stops at the first one affordable, so a visit buys at
  // most one tank.
  for (int i = tanks - 1; i > tank; --i) {
    if (state.owned[size_t(i)] || SM::TankGroup(i) > unlockedGroup || SM::GetTankPrice(i) > coins) continue;
    coins -= SM::GetTankPrice(i);
    plan.taps.push_back(fmt::format("Buy Tank {}", i + 1));
    plan.buysTankOrUpgrade = true;
    tank = i;
    break;
  }

  // With 150 coins, a price of 100 and both stocks empty, attack 1 is bought and attack 2 is not,
  // as only 50 coins remain.
  for (int a = 0; a < kKeptAttacks; ++a)
    for (int32_t n = state.keptAttacks[size_t(a)]; n < kKeptAttackUnits && coins >= SM::attackPrice; ++n) {
      coins -= SM::attackPrice;
      plan.taps.push_back(fmt::format("Buy Attack {}", a + 1));
    }

  // Saving for the next stronger tank of an unlocked group: the upgrades that would eat its price
  // are left for later.
  int32_t upgradeCap = std::numeric_limits<int32_t>::max();
  for (int i = tank + 1; i < tanks; ++i)
    if (!state.owned[size_t(i)] && SM::TankGroup(i) <= unlockedGroup) {
      // A tank priced 4000 caps each single upgrade at 1000; the cap is per level, not for their
      // sum.
      upgradeCap = SM::GetTankPrice(i) / kUpgradeShareOfSavedTank;
      break;
    }

  // A tank bought in this plan is still unowned in `state`, so its upgrades are counted from level
  // 0.
  int32_t level = state.owned[size_t(tank)] ? state.upgradeLevel[size_t(tank)] : 0;
  int upgrades = 0;
  while (level < SM::kMaxUpgradeLevel && SM::GetUpgradePrice(tank, level) <= coins &&
         SM::GetUpgradePrice(tank, level) <= upgradeCap) {
    coins -= SM::GetUpgradePrice(tank, level);
    ++level;
    ++upgrades;
  }
  if (upgrades > 0) {
    plan.taps.push_back(fmt::format("Upgrade Tank {}", tank + 1));
    // One tap per level: two levels give "Upgrade Selected" twice between opening and cancelling.
    for (int i = 0; i < upgrades; ++i) plan.taps.push_back("Upgrade Selected");
    plan.taps.push_back("Cancel Upgrade");
    plan.buysTankOrUpgrade = true;
  }

  plan.taps.push_back(fmt::format("Tank {}", tank + 1));
  plan.taps.push_back("Start");
  plan.tank = tank;
  plan.coinsLeft = coins;
  return plan;
}

} // namespace tf
