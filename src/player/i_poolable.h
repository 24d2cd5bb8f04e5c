#pragma once
// What the wave generators' pools hold (enemies, hazards, pickups; declared beside IDieable so that
// the player's pickups can be pooled too): objects that are shown again and re-initialised with
// Init() instead of being cloned anew, and told to Die() when their lifetime ends.
#include "player/i_dieable.h"

namespace tf {

class IPoolable : public IDieable {
public:
  /// Called right after a reused clone is shown.
  virtual void Init() = 0;
};

} // namespace tf
