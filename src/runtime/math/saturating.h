#pragma once
// Whole-number arithmetic held to the int32 range instead of wrapping: coins, scores and counts
// grow by sums that a long-lived save can push past 2^31.
#include <algorithm>
#include <cstdint>
#include <limits>

namespace tf {

/// `value` held to [INT32_MIN, INT32_MAX].
inline int32_t ClampToInt32(int64_t value) {
  return int32_t(std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

/// a + b, held to the int32 range. `b` is 64-bit so that no caller's own sum wraps first.
inline int32_t SaturatingAdd(int32_t a, int64_t b) {
  // |b| beyond 2^33 cannot matter: a + b already lies outside the range.
  b = std::clamp<int64_t>(b, -(int64_t(1) << 33), int64_t(1) << 33);
  return ClampToInt32(int64_t(a) + b);
}

} // namespace tf
