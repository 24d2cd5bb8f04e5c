#pragma once
// A check of the shipped data that the file format cannot express: every tank template carries the
// special attacks of the attack buttons ("Attack Buttons") with the same ids in the same order
// (the buttons fire an attack by its position in the tank's list). Part of `--check-data`.
#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "runtime/data/data_check.h"

namespace tf {

/// The problem of one tank's attack list against the buttons' ids, or none: the tank's list must
/// begin with the buttons' ids in their order (it may carry more after them).
std::optional<std::string> AttackListProblem(const std::vector<std::string>& buttonIds, const std::vector<std::string>& tankIds);

/// Checks every template with a Player against the template "Attack Buttons" of `assetsDir`,
/// writing one line per problem ("FILE: JSON-PATH: expected …") to `out`. Returns the number of
/// problems. `registerAssets` as for RunDataCheck.
int CheckAttackLists(const std::filesystem::path& assetsDir, std::ostream& out, const AssetRegistration& registerAssets);

} // namespace tf
