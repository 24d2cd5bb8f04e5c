#pragma once
// What a level run counts for its report: special attacks fired (by attack id), pickups collected
// (by kind), gems flown out of destroyed enemies and what the generators brought in (by template
// name). Held by the level controller.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace tf {

struct RunTally {
  std::map<std::string, int32_t, std::less<>> attacksFired;
  std::map<std::string, int32_t, std::less<>> pickups;
  int32_t gems = 0;
  /// What the level's generators brought in, by template name; every clone placed counts once.
  std::map<std::string, int32_t, std::less<>> spawned;
  /// The gun features of the run's tank ("secondGun2", "blades3", …; TankFeatureNames), set when
  /// the tank is set up.
  std::vector<std::string> tankFeatures;

  static void Add(std::map<std::string, int32_t, std::less<>>& counts, std::string_view key) {
    auto it = counts.find(key);
    if (it == counts.end()) counts.emplace(std::string(key), 1);
    else ++it->second;
  }
};

} // namespace tf
