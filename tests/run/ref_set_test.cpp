// RefSet: insertion order, no duplicates, destroyed members drop out.
#include <gtest/gtest.h>

#include "run/ref_set.h"
#include "runtime/core/game_object.h"
#include "support/engine_harness.h"

namespace tf::test {
namespace {

using RefSetTest = EngineTest;

TEST_F(RefSetTest, KeepsInsertionOrderWithoutDuplicates) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  GameObject* c = engine.CreateObject("c");
  RefSet<GameObject> set;
  // c goes in first, so the expected order c, a, b matches neither creation order nor names.
  EXPECT_TRUE(set.Add(*c));
  EXPECT_TRUE(set.Add(*a));
  // A refused duplicate returns false and keeps its first place, so c stays at the front.
  EXPECT_FALSE(set.Add(*c));
  EXPECT_TRUE(set.Add(*b));
  EXPECT_EQ(set.Items(), (std::vector<GameObject*>{c, a, b}));
  EXPECT_TRUE(set.Remove(*a));
  EXPECT_FALSE(set.Remove(*a));
  EXPECT_EQ(set.Items(), (std::vector<GameObject*>{c, b}));
  EXPECT_TRUE(set.Contains(*b));
  EXPECT_FALSE(set.Contains(*a));
}

TEST_F(RefSetTest, DestroyedMembersDropOut) {
  GameObject* a = engine.CreateObject("a");
  GameObject* b = engine.CreateObject("b");
  RefSet<GameObject> set;
  set.Add(*a);
  set.Add(*b);
  Destroy(a);
  // The set gets no Remove call for a. After one frame both Count and Items must leave it out by
  // themselves.
  Step(1);
  EXPECT_EQ(set.Count(), 1u);
  EXPECT_EQ(set.Items(), (std::vector<GameObject*>{b}));
}

} // namespace
} // namespace tf::test
