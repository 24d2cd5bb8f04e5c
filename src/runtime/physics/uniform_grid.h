#pragma once
// The broad phase: a uniform grid rebuilt from every shape's bounding box at each step (two
// passes of a counting sort, no allocation once the buffers have grown). The field of the game is
// small and crowded with small, fast shapes that all move every step, which is where a grid beats
// an incrementally updated tree (bench_physics compares it with Box2D's b2DynamicTree).
//
// A box that spans several cells is listed in each; a pair found in several shared cells is
// reported only from the cell that holds the lower corner of the two boxes' intersection, so
// every overlapping pair is reported exactly once, without a set of seen pairs.
#include <cstdint>
#include <vector>

#include <box2d/b2_collision.h>

namespace tf {

class UniformGrid {
public:
  struct Item {
    b2AABB box;
    uint32_t id;     // the caller's shape id
    uint32_t group;  // pairs of one group other than 0 are never reported; 0 pairs with 0 neither
  };

  /// Rebuilds the grid around `items` (kept by reference until the next Build).
  void Build(const std::vector<Item>& items);

  /// Calls f(itemA, itemB) once for every pair of items whose boxes overlap, skipping pairs of the
  /// same non-zero group and pairs of two group-0 items.
  template <typename F> void ForEachPair(F&& f) const;

  /// Calls f(item) for every item whose box overlaps `box`, once each.
  template <typename F> void Query(const b2AABB& box, F&& f) const;

  float cellSize() const { return cell_; }
  int columns() const { return nx_; }
  int rows() const { return ny_; }

private:
  int CellX(float x) const;
  int CellY(float y) const;

  float cell_ = 1, inv_ = 1;
  float originX_ = 0, originY_ = 0;
  int nx_ = 0, ny_ = 0;
  std::vector<uint32_t> start_;  // per cell, index of its first entry; one more at the end
  std::vector<Item> entries_;    // items by cell
};

inline int UniformGrid::CellX(float x) const {
  int c = int((x - originX_) * inv_);
  return c < 0 ? 0 : (c >= nx_ ? nx_ - 1 : c);
}
inline int UniformGrid::CellY(float y) const {
  int c = int((y - originY_) * inv_);
  return c < 0 ? 0 : (c >= ny_ ? ny_ - 1 : c);
}

template <typename F> void UniformGrid::ForEachPair(F&& f) const {
  const int cells = nx_ * ny_;
  for (int c = 0; c < cells; ++c) {
    const uint32_t begin = start_[size_t(c)], end = start_[size_t(c) + 1];
    if (end - begin < 2) continue;
    const int cx = c % nx_, cy = c / nx_;
    for (uint32_t i = begin; i + 1 < end; ++i) {
      const Item& a = entries_[i];
      for (uint32_t j = i + 1; j < end; ++j) {
        const Item& b = entries_[j];
        if (b.box.lowerBound.x >= a.box.upperBound.x) break;  // a cell's entries are sorted by left edge
        // One branch for the rest (the outcome is close to random: no short-circuit).
        const bool hit = (a.box.upperBound.y > b.box.lowerBound.y) & (b.box.upperBound.y > a.box.lowerBound.y) &
                         (a.group != b.group);  // same group: one body, or two static shapes
        if (!hit) continue;
        const float lx = a.box.lowerBound.x > b.box.lowerBound.x ? a.box.lowerBound.x : b.box.lowerBound.x;
        const float ly = a.box.lowerBound.y > b.box.lowerBound.y ? a.box.lowerBound.y : b.box.lowerBound.y;
        if (CellX(lx) != cx || CellY(ly) != cy) continue;  // reported from another shared cell
        f(a, b);
      }
    }
  }
}

template <typename F> void UniformGrid::Query(const b2AABB& box, F&& f) const {
  if (nx_ == 0) return;
  const int x0 = CellX(box.lowerBound.x), x1 = CellX(box.upperBound.x);
  const int y0 = CellY(box.lowerBound.y), y1 = CellY(box.upperBound.y);
  for (int cy = y0; cy <= y1; ++cy)
    for (int cx = x0; cx <= x1; ++cx) {
      const size_t c = size_t(cy) * size_t(nx_) + size_t(cx);
      for (uint32_t i = start_[c]; i < start_[c + 1]; ++i) {
        const Item& a = entries_[i];
        if (a.box.upperBound.x <= box.lowerBound.x || box.upperBound.x <= a.box.lowerBound.x ||
            a.box.upperBound.y <= box.lowerBound.y || box.upperBound.y <= a.box.lowerBound.y)
          continue;
        const float lx = a.box.lowerBound.x > box.lowerBound.x ? a.box.lowerBound.x : box.lowerBound.x;
        const float ly = a.box.lowerBound.y > box.lowerBound.y ? a.box.lowerBound.y : box.lowerBound.y;
        if (CellX(lx) != cx || CellY(ly) != cy) continue;
        f(a);
      }
    }
}

} // namespace tf
