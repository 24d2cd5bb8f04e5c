// The campaign bot's spending in the tank selector: what one visit taps for a given wallet.
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "levels/campaign_policy.h"

namespace tf::test {
namespace {

struct Case {
  const char* name;
  ShopState state;
  std::vector<std::string> taps;
  bool buysTankOrUpgrade;
  int32_t coinsLeft;
};

ShopState Wallet(int32_t coins, int32_t level, int ownedUpTo = 0, int32_t upgrade = 0, int32_t kept = 0) {
  ShopState s;
  s.coins = coins;
  s.currentLevel = level;
  for (int i = 0; i <= ownedUpTo; ++i) s.owned[size_t(i)] = true;
  s.upgradeLevel[size_t(ownedUpTo)] = upgrade;
  s.keptAttacks = {kept, kept};
  return s;
}

const Case kCases[] = {
    {"NoCoinsOnlyPlays", Wallet(0, 0), {"Tank 1", "Start"}, false, 0},
    {"AFewCoinsGoIntoAttackStockFirst", Wallet(150, 0), {"Buy Attack 1", "Tank 1", "Start"}, false, 50},
    // 100 + 150 = 250 of 450; the third level (225) is not covered.
    {"TheRestGoesIntoUpgradesOfThePlayedTank", Wallet(450, 0, 0, 0, 1),
     {"Upgrade Tank 1", "Upgrade Selected", "Upgrade Selected", "Cancel Upgrade", "Tank 1", "Start"}, true, 200},
    // The strongest affordable tank of the unlocked group (tank 4 at 2500), then stock; 300 left
    // does not cover its first upgrade (500).
    {"TheStrongestAffordableTankIsBoughtAndPlayed", Wallet(3000, 5),
     {"Buy Tank 4", "Buy Attack 1", "Buy Attack 2", "Tank 4", "Start"}, true, 300},
    // Tank 5 (3500) belongs to the group of level 10: at level 9 the coins go into upgrades of
    // tank 4 (500 + 750 + 1125 of 4000).
    {"ALockedGroupIsNotBoughtFrom", Wallet(4000, 9, 3, 0, 1),
     {"Upgrade Tank 4", "Upgrade Selected", "Upgrade Selected", "Upgrade Selected", "Cancel Upgrade", "Tank 4", "Start"},
     true, 1625},
    // Tank 2 (1000) is unlocked but beyond the coins: upgrades of tank 1 over 250 wait (its fourth
    // level costs 337), so the coins are saved.
    {"ItSavesForTheNextUnlockedTank", Wallet(900, 2, 0, 3, 1), {"Tank 1", "Start"}, false, 900},
    {"SavingStillBuysTheCheapUpgrades", Wallet(900, 2, 0, 1, 1),
     {"Upgrade Tank 1", "Upgrade Selected", "Upgrade Selected", "Cancel Upgrade", "Tank 1", "Start"}, true, 525},
    // Playing tank 2, it saves for tank 3 (1800): upgrades of up to 450 (200, 300, 450) are bought.
    {"ItSavesForTheCheapestStrongerTank", Wallet(1500, 5, 1, 0, 1),
     {"Upgrade Tank 2", "Upgrade Selected", "Upgrade Selected", "Upgrade Selected", "Cancel Upgrade", "Tank 2", "Start"},
     true, 550},
    {"AnUnlockedGroupIsBoughtFrom", Wallet(4000, 10, 3, 0, 1), {"Buy Tank 5", "Tank 5", "Start"}, true, 500},
    {"AFullyUpgradedTankIsNotUpgraded", Wallet(3000, 9, 3, 10, 1), {"Tank 4", "Start"}, false, 3000},
};

class CampaignPolicy : public ::testing::TestWithParam<Case> {};

TEST_P(CampaignPolicy, PlansTheVisit) {
  const Case& c = GetParam();
  const ShopPlan plan = PlanShopVisit(c.state);
  EXPECT_EQ(plan.taps, c.taps);
  EXPECT_EQ(plan.buysTankOrUpgrade, c.buysTankOrUpgrade);
  EXPECT_EQ(plan.coinsLeft, c.coinsLeft);
}

INSTANTIATE_TEST_SUITE_P(Visits, CampaignPolicy, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<Case>& info) { return std::string(info.param.name); });

} // namespace
} // namespace tf::test
