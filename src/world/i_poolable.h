#pragma once
// What the wave generator's pools hold: objects that are shown again and re-initialised with
// Init() instead of being cloned anew, and told to Die() when their lifetime ends.
#include "player/i_dieable.h"

namespace tf {

class IPoolable : public IDieable {
public:
  /// Called right after a reused clone is shown.
  virtual void Init() = 0;
};

} // namespace tf
