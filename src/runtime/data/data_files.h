#pragma once
// The data files of one folder of the assets: every "*.json" below it, in a stable order.
#include <filesystem>
#include <vector>

#include "runtime/data/problem.h"

namespace tf {

/// Every .json file below `folder` (sorted by path); none when the folder does not exist. Any other
/// file there is a problem: a misnamed data file must not be skipped unnoticed.
std::vector<std::filesystem::path> ListDataFiles(const std::filesystem::path& folder, DataProblems& problems);

} // namespace tf
