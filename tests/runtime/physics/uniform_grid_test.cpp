/*
 * Checks the grid's pair search and box query on fixed and random layouts. The random layout is
 * also run through BruteForce, a direct comparison of all pairs, whose result is the reference for
 * what ForEachPair reports. Ids are put in ascending order on both sides, so the order within a
 * pair does not matter.
 */
#include <algorithm>
#include <random>
#include <set>
#include <utility>

#include <gtest/gtest.h>

#include "runtime/physics/uniform_grid.h"

namespace tf {
namespace {

b2AABB Box(float x, float y, float w, float h) {
  b2AABB b;
  b.lowerBound = b2Vec2(x, y);
  b.upperBound = b2Vec2(x + w, y + h);
  return b;
}

using PairSet = std::set<std::pair<uint32_t, uint32_t>>;

// The comparisons are strict, so boxes that only share an edge are no pair, and neither are items
// of the same group.
PairSet BruteForce(const std::vector<UniformGrid::Item>& items) {
  PairSet out;
  for (size_t i = 0; i < items.size(); ++i)
    for (size_t j = i + 1; j < items.size(); ++j) {
      const b2AABB &a = items[i].box, &b = items[j].box;
      if (items[i].group == items[j].group) continue;
      if (a.upperBound.x > b.lowerBound.x && b.upperBound.x > a.lowerBound.x && a.upperBound.y > b.lowerBound.y &&
          b.upperBound.y > a.lowerBound.y)
        out.insert(std::minmax(items[i].id, items[j].id));
    }
  return out;
}

TEST(UniformGrid, ReportsEveryOverlappingPairExactlyOnce) {
  // Small boxes, long beams across many cells, one far outlier, shared groups and static (0) ones.
  std::mt19937 rng(5);
  std::uniform_real_distribution<float> pos(-8, 8), size(0.05f, 1.5f);
  std::vector<UniformGrid::Item> items;
  // Every seventh item gets group 0, the others 1 to 50: items 1 and 51 both get group 2 and must
  // not pair. The items added below have groups of their own.
  for (uint32_t i = 0; i < 400; ++i)
    items.push_back({Box(pos(rng), pos(rng) * 2, size(rng), size(rng)), i, i % 7 == 0 ? 0u : 1 + i % 50});
  items.push_back({Box(-8, 0, 16, 0.3f), 400, 999});
  items.push_back({Box(0, -16, 0.4f, 32), 401, 998});
  items.push_back({Box(500, 500, 1, 1), 402, 997});
  items.push_back({Box(-7.5f, -7.5f, 1e-4f, 1e-4f), 403, 996});
  UniformGrid grid;
  grid.Build(items);
  // A multiset keeps repeats, so a pair found in two cells shows up in the size; the set
  // comparison then checks which pairs they are.
  std::multiset<std::pair<uint32_t, uint32_t>> found;
  grid.ForEachPair([&](const UniformGrid::Item& a, const UniformGrid::Item& b) { found.insert(std::minmax(a.id, b.id)); });
  const auto expected = BruteForce(items);
  EXPECT_EQ(found.size(), expected.size()) << "a pair reported twice or missed";
  EXPECT_EQ(PairSet(found.begin(), found.end()), expected);
}

TEST(UniformGrid, QueryReportsEachOverlappingItemOnce) {
  std::vector<UniformGrid::Item> items = {{Box(0, 0, 10, 1), 1, 1}, {Box(2, 2, 1, 1), 2, 2}, {Box(20, 20, 1, 1), 3, 3}};
  UniformGrid grid;
  grid.Build(items);
  std::vector<uint32_t> hits;
  // The query covers x -1 to 11 and y -1 to 4: the long first box is inside and must come once,
  // while the third, at 20, is outside.
  grid.Query(Box(-1, -1, 12, 5), [&](const UniformGrid::Item& it) { hits.push_back(it.id); });
  std::sort(hits.begin(), hits.end());
  EXPECT_EQ(hits, (std::vector<uint32_t>{1, 2}));
}

TEST(UniformGrid, EmptyGridHasNoPairs) {
  UniformGrid grid;
  grid.Build({});
  int calls = 0;
  grid.ForEachPair([&](const auto&, const auto&) { ++calls; });
  grid.Query(Box(0, 0, 1, 1), [&](const auto&) { ++calls; });
  EXPECT_EQ(calls, 0);
}

} // namespace
} // namespace tf
