// Slot order of the special-attack buttons.
#include <algorithm>

#include <gtest/gtest.h>

#include "levelrun/attack_counter.h"
#include "levelrun/attack_slots.h"

namespace tf {
namespace {

// Checks which button goes into each slot, best stock first, and how slot positions are sorted.
// The result lists button indices by slot: drone leads with 5, fire and bomb tie at 2 and keep
// their order, and heal with 0 comes last.
TEST(AttackSlots, BestStockFirstAndTiesKeepTheTanksOrder) {
  std::vector<AttackStock> tank{{"fire", 2}, {"drone", 5}, {"bomb", 2}, {"heal", 0}};
  std::vector<std::string> buttons{"fire", "drone", "bomb", "heal"};
  EXPECT_EQ(OrderAttackSlots(tank, buttons, 4), (std::vector<int>{1, 0, 2, 3}));
}

TEST(AttackSlots, AnAttackWithoutStockMovesBack) {
  std::vector<AttackStock> tank{{"fire", 0}, {"drone", 1}};
  EXPECT_EQ(OrderAttackSlots(tank, {"fire", "drone"}, 2), (std::vector<int>{1, 0}));
}

TEST(AttackSlots, TheLastOfSeveralMatchingButtonsIsTakenAndMissingOnesLeaveHoles) {
  std::vector<AttackStock> tank{{"fire", 3}, {"ghost", 2}};
  // Button 2 wins over button 0 for "fire"; "ghost" has no button and the third slot no attack, so
  // both hold -1.
  EXPECT_EQ(OrderAttackSlots(tank, {"fire", "x", "fire"}, 3), (std::vector<int>{2, -1, -1}));
}

TEST(AttackSlots, SlotPositionsRunTopRowLeftToRightThenTheRowBelow) {
  std::vector<Vec2> p{{300, -100}, {-300, 100}, {0, 100}, {-300, -100}};
  std::sort(p.begin(), p.end(), AttackPositionComparer{});
  EXPECT_EQ(p, (std::vector<Vec2>{{-300, 100}, {0, 100}, {-300, -100}, {300, -100}}));
}

} // namespace
} // namespace tf
