#pragma once
// `ShippedAssets()`: the assets folder of this checkout, the one the game ships with.
#include <filesystem>

#include "support/build_paths.h"

namespace tf::test {

inline std::filesystem::path ShippedAssets() { return SourceDir() / "assets"; }

} // namespace tf::test
