/*
 * Tests indices against a list's size, with two answers to a bad one: CheckedIndex substitutes the
 * nearest valid index, ValidIndex refuses it, and both log.
 */
#include "menus/checked_index.h"

#include <algorithm>

#include "runtime/core/log.h"

namespace tf {

int CheckedIndex(std::string_view what, int value, int count) {
  // Has to come before the clamp, whose upper bound count - 1 would lie below 0. The 0 returned
  // here must not be used to index the empty list.
  if (count <= 0) {
    Log::Error("{} {} has nothing to index (the list is empty); using 0", what, value);
    return 0;
  }
  if (value >= 0 && value < count) return value;
  int clamped = std::clamp(value, 0, count - 1);
  Log::Error("{} {} is outside 0 to {}; using {}", what, value, count - 1, clamped);
  return clamped;
}

} // namespace tf

namespace tf {

bool ValidIndex(std::string_view what, int value, int count) {
  if (value >= 0 && value < count) return true;
  Log::Error("{} {} does not exist (valid: 0 to {}); the press does nothing", what, value, count - 1);
  return false;
}

} // namespace tf
