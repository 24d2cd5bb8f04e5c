/*
 * Orders contact pair keys by counting passes over their low half and then their high half,
 * swapping two buffers after each pass; short lists go to std::sort.
 */
#include "runtime/physics/pair_keys.h"

#include <algorithm>
#include <bit>

namespace tf {
namespace {

void CountingPass(const std::vector<uint64_t>& from, std::vector<uint64_t>& to, int shift, uint32_t digits,
                  std::vector<uint32_t>& counts) {
  const uint64_t mask = (uint64_t(1) << digits) - 1;
  counts.assign(size_t(mask) + 2, 0);
  for (uint64_t k : from) ++counts[size_t((k >> shift) & mask) + 1];
  // Counting one place ahead makes counts[d] the first output index of digit d after this sum.
  for (size_t i = 1; i < counts.size(); ++i) counts[i] += counts[i - 1];
  to.resize(from.size());
  for (uint64_t k : from) to[counts[size_t((k >> shift) & mask)]++] = k;
}

} // namespace

void SortPairKeys(std::vector<uint64_t>& keys, uint32_t slotLimit, std::vector<uint64_t>& scratch,
                  std::vector<uint32_t>& counts) {
  if (keys.size() < 64) {
    std::sort(keys.begin(), keys.end());
    return;
  }
  // A limit of 1000 needs 10 bits, one pass per half; 70000 needs 17, so two passes of 9.
  const uint32_t bits = std::max(1u, uint32_t(std::bit_width(slotLimit)));
  // One pass per half when a half fits a 16-bit digit, else two per half.
  const uint32_t digit = bits <= 16 ? bits : (bits + 1) / 2;
  const int passesPerHalf = bits <= 16 ? 1 : 2;
  // Low half first: a pass keeps the order of equal digits, so the high half decides last.
  for (int half = 0; half < 2; ++half)
    for (int p = 0; p < passesPerHalf; ++p) {
      CountingPass(keys, scratch, half * 32 + p * int(digit), digit, counts);
      keys.swap(scratch);
    }
}

} // namespace tf
