/*
 * Decides each claim by whether the Ref still resolves to another copy; the live copy may claim
 * again and gets true.
 */
#include "runtime/core/one_per_run.h"

#include "runtime/core/engine.h"
#include "runtime/core/game_object.h"

namespace tf {

bool OnePerRunSlot::Claim(Component& self) {
  if (Component* live = live_.Get(); live && live != &self) {
    Destroy(&self.gameObject());
    return false;
  }
  live_ = &self;
  if (!self.gameObject().transform().parent()) MarkPersistent(self.gameObject());
  return true;
}

} // namespace tf
