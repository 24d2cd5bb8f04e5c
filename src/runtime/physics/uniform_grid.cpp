#include "runtime/physics/uniform_grid.h"

#include <algorithm>
#include <cmath>

namespace tf {
namespace {

// Cell edge as a multiple of the mean box size: small enough that a cell holds few boxes, large
// enough that a box spans few cells (measured with bench_physics).
constexpr float kCellPerMeanSize = 4.0f;
// The grid never has more cells than this many per item (far-apart items make the cells larger).
constexpr float kMaxCellsPerItem = 4.0f;
constexpr float kMinCell = 1e-3f;

} // namespace

void UniformGrid::Build(const std::vector<Item>& items) {
  entries_.clear();
  if (items.empty()) {
    nx_ = ny_ = 0;
    start_.assign(1, 0);
    return;
  }
  float lx = items[0].box.lowerBound.x, ly = items[0].box.lowerBound.y;
  float ux = items[0].box.upperBound.x, uy = items[0].box.upperBound.y;
  double sizeSum = 0;
  for (const Item& it : items) {
    lx = std::min(lx, it.box.lowerBound.x);
    ly = std::min(ly, it.box.lowerBound.y);
    ux = std::max(ux, it.box.upperBound.x);
    uy = std::max(uy, it.box.upperBound.y);
    sizeSum += std::max(it.box.upperBound.x - it.box.lowerBound.x, it.box.upperBound.y - it.box.lowerBound.y);
  }
  const float width = std::max(ux - lx, kMinCell), height = std::max(uy - ly, kMinCell);
  float cell = std::max(kMinCell, float(sizeSum / double(items.size())) * kCellPerMeanSize);
  const float maxCells = kMaxCellsPerItem * float(items.size()) + 16.0f;
  if ((width / cell + 1) * (height / cell + 1) > maxCells) cell = std::sqrt(width * height / maxCells) * 1.01f + kMinCell;
  cell_ = cell;
  inv_ = 1.0f / cell;
  originX_ = lx;
  originY_ = ly;
  nx_ = std::max(1, int(width * inv_) + 1);
  ny_ = std::max(1, int(height * inv_) + 1);

  // Counting sort of (item, cell) entries by cell.
  const size_t cells = size_t(nx_) * size_t(ny_);
  start_.assign(cells + 1, 0);
  size_t total = 0;
  for (const Item& it : items) {
    const int x0 = CellX(it.box.lowerBound.x), x1 = CellX(it.box.upperBound.x);
    const int y0 = CellY(it.box.lowerBound.y), y1 = CellY(it.box.upperBound.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) ++start_[size_t(y) * size_t(nx_) + size_t(x) + 1];
    total += size_t(x1 - x0 + 1) * size_t(y1 - y0 + 1);
  }
  for (size_t c = 0; c < cells; ++c) start_[c + 1] += start_[c];
  entries_.resize(total);
  // Fill from each cell's end backwards so that start_ ends up at each cell's first entry, and
  // entries within a cell keep the items' order.
  for (size_t k = items.size(); k-- > 0;) {
    const Item& it = items[k];
    const int x0 = CellX(it.box.lowerBound.x), x1 = CellX(it.box.upperBound.x);
    const int y0 = CellY(it.box.lowerBound.y), y1 = CellY(it.box.upperBound.y);
    for (int y = y0; y <= y1; ++y)
      for (int x = x0; x <= x1; ++x) entries_[--start_[size_t(y) * size_t(nx_) + size_t(x) + 1]] = it;
  }
  // start_[c + 1] now holds the first entry of cell c; shift down by one.
  for (size_t c = 0; c < cells; ++c) start_[c] = start_[c + 1];
  start_[cells] = uint32_t(total);
  // Each cell by left edge (insertion sort: cells hold few entries), so that the pair search can
  // stop at the first entry right of the current one.
  for (size_t c = 0; c < cells; ++c) {
    Item* first = entries_.data() + start_[c];
    Item* last = entries_.data() + start_[c + 1];
    for (Item* i = first + 1; i < last; ++i) {
      const Item moving = *i;
      Item* j = i;
      for (; j > first && (j - 1)->box.lowerBound.x > moving.box.lowerBound.x; --j) *j = *(j - 1);
      *j = moving;
    }
  }
}

} // namespace tf
