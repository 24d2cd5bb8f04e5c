#pragma once
// How the campaign bot spends its coins in the tank selector, as a careful player would. One
// visit, in this order:
//   1. a stronger tank: the strongest (highest-numbered) tank above the one it plays whose group
//      is unlocked and whose price the coins cover is bought, and played from then on;
//   2. some attack stock: attacks 1 and 2 are topped up to one unit each (100 coins a unit);
//   3. upgrades: the tank it plays is upgraded as many levels as the rest of the coins cover;
//      but while a stronger tank of an unlocked group is still beyond the coins, it saves for the
//      cheapest such tank and buys only upgrades that cost at most a quarter of that tank's price
//      (without that, every coin went into upgrades and no tank was ever bought).
// It always plays its strongest owned tank. In a level it takes the repair ad twice an attempt at
// most and never pays coins for a repair (they are saved for tanks and upgrades): a third death
// loses the attempt, so that the attempts a level needs tell how hard it is. After a level (won or lost) it goes back to the menu
// only when a tank or an upgrade is affordable (steps 1 or 3 would buy something); otherwise it
// plays on with NEXT LEVEL or TRY AGAIN.
#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace tf {

/// What the policy looks at, read from the save store (ReadShopState) or made up by tests.
struct ShopState {
  int32_t coins = 0;
  int32_t currentLevel = 0;  // highest unlocked absolute level
  std::array<bool, 16> owned{true};
  std::array<int32_t, 16> upgradeLevel{};
  std::array<int32_t, 2> keptAttacks{};  // stock of attacks 1 and 2
};

struct ShopPlan {
  /// The tank selector's controls to tap, in order ("Buy Tank 3", "Buy Attack 1",
  /// "Upgrade Tank 3", "Upgrade Selected", ..., "Cancel Upgrade"), then "Tank N" and "Start".
  std::vector<std::string> taps;
  int tank = 0;              // the tank index it will play
  bool buysTankOrUpgrade = false;
  int32_t coinsLeft = 0;
};

/// Attacks whose stock the bot keeps (their indices in the tank selector, 0-based).
constexpr int kKeptAttacks = 2;
/// Units of each kept attack the bot keeps in stock.
constexpr int32_t kKeptAttackUnits = 1;
/// While saving for a tank, an upgrade may cost at most its price divided by this.
constexpr int32_t kUpgradeShareOfSavedTank = 4;
/// Repairs of one attempt: by ad at most this many, by coins none.
constexpr int kCampaignAdRepairs = 2;
constexpr bool kCampaignRepairsWithCoins = false;

ShopState ReadShopState();
/// The plan of one visit of the tank selector for `state`.
ShopPlan PlanShopVisit(const ShopState& state);

} // namespace tf
