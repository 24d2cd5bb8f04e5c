#pragma once
// The compact form of the game state that a replay file keeps at each checkpoint (state_hash.h
// makes it from a running game). Plain data: the replay reader needs nothing else.
#include <cstdint>
#include <string>
#include <vector>

namespace tf {

/// An object as a replay file keeps it: its name and a 16-bit digest of each field, enough to name
/// the first object and field that differ without storing the values.
struct ObjectDigest {
  std::string name;
  uint16_t position = 0, rotation = 0, health = 0;
  bool operator==(const ObjectDigest&) const = default;
};

struct StateSummary {
  uint64_t hash = 0;  // HashGameState of the whole state
  std::string scene;
  int32_t score = 0, coins = 0;
  uint64_t random = 0;
  std::vector<ObjectDigest> objects;
  bool operator==(const StateSummary&) const = default;
};

} // namespace tf
