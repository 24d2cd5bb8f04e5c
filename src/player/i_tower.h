#pragma once
// What the player's side knows of a gun tower: that a component is one, and how much its beam
// hurts. A tower's beam leaves the tower in the hierarchy (a `ParentFollower`), and the tank finds
// the tower through the follower's target. Implemented by `TowerRocket` (src/enemies), which builds
// on the player's side and so cannot be included from here.
#include <cstdint>

namespace tf {

class ITower {
public:
  virtual ~ITower() = default;
  /// Damage per second of the tower's beam (whole points are taken per physics step).
  virtual int32_t BeamDamagePerSecond() const = 0;
};

} // namespace tf
