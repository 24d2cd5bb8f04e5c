#pragma once
// `ShippedAssets()`: the assets folder of this checkout, the one the game ships with.
#include <filesystem>

namespace tf::test {

inline std::filesystem::path ShippedAssets() { return std::filesystem::path(TREADFIRE_SOURCE_DIR) / "assets"; }

} // namespace tf::test
