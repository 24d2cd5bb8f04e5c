/*
 * Reads the save store into a snapshot and plans one shop visit from it as a list of control
 * names. The plan spends a local copy of the coins, so each purchase sees only what the earlier
 * ones left. The planning changes nothing in the store; prices and tank groups are still asked of
 * SerializationManagement.
 */
#include "levels/campaign_policy.h"

#include <limits>

#include <fmt/format.h>

#include "save/serialization_management.h"

namespace tf {

ShopState ReadShopState() {
  ShopState s;
  s.coins = SerializationManagement::Coins();
  s.currentLevel = SerializationManagement::CurrentLevel();
  for (int i = 0; i < int(s.owned.size()); ++i) {
    s.owned[size_t(i)] = SerializationManagement::Owned(i);
    s.upgradeLevel[size_t(i)] = SerializationManagement::GetTankUpgradeLevel(i);
  }
  for (int i = 0; i < kKeptAttacks; ++i) s.keptAttacks[size_t(i)] = SerializationManagement::GetAttacksCount(i);
  return s;
}

ShopPlan PlanShopVisit(const ShopState& state) {
  ShopPlan plan;
  int32_t coins = state.coins;
  const int tanks = int(state.owned.size());
  // Ends as the highest owned index, or 0 when no tank is owned.
  int tank = 0;
  for (int i = 0; i < tanks; ++i)
    if (state.owned[size_t(i)]) tank = i;

  const int unlockedGroup = SerializationManagement::UnlockedTankGroup(state.currentLevel);
  // Goes down from the strongest tank, so the first one that passes is the best affordable one,
  // and at most one is bought per visit.
  for (int i = tanks - 1; i > tank; --i) {
    if (state.owned[size_t(i)] || SerializationManagement::TankGroup(i) > unlockedGroup || SerializationManagement::GetTankPrice(i) > coins) continue;
    coins -= SerializationManagement::GetTankPrice(i);
    plan.taps.push_back(fmt::format("Buy Tank {}", i + 1));
    plan.buysTankOrUpgrade = true;
    tank = i;
    break;
  }

  for (int a = 0; a < kKeptAttacks; ++a)
    for (int32_t n = state.keptAttacks[size_t(a)]; n < kKeptAttackUnits && coins >= SerializationManagement::attackPrice; ++n) {
      coins -= SerializationManagement::attackPrice;
      plan.taps.push_back(fmt::format("Buy Attack {}", a + 1));
    }

  // Saving for the next stronger tank of an unlocked group: the upgrades that would eat its price
  // are left for later.
  int32_t upgradeCap = std::numeric_limits<int32_t>::max();
  for (int i = tank + 1; i < tanks; ++i)
    if (!state.owned[size_t(i)] && SerializationManagement::TankGroup(i) <= unlockedGroup) {
      // A whole-number division: a tank priced at 1000 caps each upgrade at 250.
      upgradeCap = SerializationManagement::GetTankPrice(i) / kUpgradeShareOfSavedTank;
      break;
    }

  // A tank bought by this plan is not yet owned in the snapshot, so its upgrades are counted from
  // level 0.
  int32_t level = state.owned[size_t(tank)] ? state.upgradeLevel[size_t(tank)] : 0;
  int upgrades = 0;
  // Each level is paid for before the next is priced. With 300 coins and steps of 100 and 250, one
  // upgrade is planned and 200 coins remain.
  while (level < SerializationManagement::kMaxUpgradeLevel && SerializationManagement::GetUpgradePrice(tank, level) <= coins &&
         SerializationManagement::GetUpgradePrice(tank, level) <= upgradeCap) {
    coins -= SerializationManagement::GetUpgradePrice(tank, level);
    ++level;
    ++upgrades;
  }
  if (upgrades > 0) {
    plan.taps.push_back(fmt::format("Upgrade Tank {}", tank + 1));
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
