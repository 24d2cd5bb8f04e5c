#pragma once
// Contact pairs as 64-bit keys: the lower shape slot in the high half, the higher one in the low
// half, so that sorted keys list pairs by first shape, then second shape.
#include <cstdint>
#include <vector>

namespace tf {

inline uint64_t PairKey(uint32_t a, uint32_t b) {
  return a < b ? (uint64_t(a) << 32) | b : (uint64_t(b) << 32) | a;
}
inline uint32_t PairFirst(uint64_t key) { return uint32_t(key >> 32); }
inline uint32_t PairSecond(uint64_t key) { return uint32_t(key); }

/// Sorts `keys` whose halves are below `slotLimit` (a radix sort: two or four counting passes,
/// linear in the number of keys). `scratch` is a buffer kept by the caller between calls.
void SortPairKeys(std::vector<uint64_t>& keys, uint32_t slotLimit, std::vector<uint64_t>& scratch,
                  std::vector<uint32_t>& counts);

} // namespace tf
