#pragma once
// Indices that come from the save file or from a button's argument are checked before use: a
// value outside 0 ... count - 1 is clamped into it and logged (naming what it indexes), so a
// damaged save or a mis-wired button never crashes a screen or leaves it broken.
#include <string_view>

namespace tf {

/// `value` clamped to 0 ... count - 1 (0 when count is 0); logs an error when it had to clamp.
int CheckedIndex(std::string_view what, int value, int count);

} // namespace tf

namespace tf {

/// True when 0 <= value < count; otherwise logs an error naming `what` and returns false (for
/// indices from a button's argument: such a press does nothing).
bool ValidIndex(std::string_view what, int value, int count);

} // namespace tf
