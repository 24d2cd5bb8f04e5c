/*
 * Turns a base figure and a stored level into the numbers and texts of the tank screens, keeping
 * no state between calls.
 */
#include "menus/upgrade_display.h"

#include <fmt/format.h>

namespace tf::upgrade_display {

std::string LevelText(int32_t level) { return level <= 9 ? std::to_string(level + 1) : std::string("MAX"); }

int32_t PreviewValue(int32_t base, int32_t level) {
  float b = float(base);
  float v = (b * 0.1f) * float(level) + b;
  return int32_t(v);
}

int32_t UpgradePanelValue(int32_t base, int32_t level) {
  int32_t product = base * level;
  float v = float(base) + float(product) * 0.1f;
  return int32_t(v);
}

// Both figures are truncated before the subtraction, so gains vary: base 15 shows 15, 16 and 18 at
// levels 0 to 2, hence "+1", then "+2".
std::string NextGainText(int32_t base, int32_t level) {
  if (level >= SerializationManagement::kMaxUpgradeLevel) return {};
  return fmt::format("+{}", UpgradePanelValue(base, level + 1) - UpgradePanelValue(base, level));
}

std::string DetailValue(int32_t base, int32_t level) {
  float b = float(base);
  float v = b + (b * 0.1f) * float(level);
  return fmt::format("{:.7g}", v);
}

} // namespace tf::upgrade_display
