#pragma once
// How the tank screens show upgrade levels and the statistics that grow with them. Levels are
// stored 0 to 10; each screen computes its numbers in single precision in its own order of
// operations, and those orders are kept exactly (they decide the last digit).
#include <cstdint>
#include <string>

#include "save/serialization_management.h"

namespace tf::upgrade_display {

/// Level L as the player sees it: L + 1 while L <= 9, "MAX" above.
std::string LevelText(int32_t level);
/// The preview panel: trunc(base × 0.1 × L + base), as (base × 0.1) × L, then + base.
int32_t PreviewValue(int32_t base, int32_t level);
/// The upgrade panel and the garage's upgrade screen: trunc(base + (base × L) × 0.1), base × L an
/// integer product.
int32_t UpgradePanelValue(int32_t base, int32_t level);
/// What the next upgrade adds to a figure on the upgrade screens: "+N" with N the difference of
/// UpgradePanelValue at level + 1 and at level; empty at the top level (10).
std::string NextGainText(int32_t base, int32_t level);
/// The tank list's detail line: base + (base × 0.1) × L in general number format (up to seven
/// significant digits, no trailing zeros: "19.5", "110").
std::string DetailValue(int32_t base, int32_t level);
/// Tank index i belongs to group i / 4.
constexpr int TankGroup(int tankIndex) { return SerializationManagement::TankGroup(tankIndex); }

} // namespace tf::upgrade_display
