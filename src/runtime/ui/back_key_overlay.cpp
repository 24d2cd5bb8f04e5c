/*
 * Looks through the components for a visible overlay, and only on a frame in which the back key
 * went down.
 */
#include "runtime/ui/back_key_overlay.h"

#include "runtime/core/engine.h"
#include "runtime/input/input.h"

namespace tf {

bool SceneBackKeyDown() {
  if (!Input::GetBackKeyDown()) return false;
  for (const Component* c : Engine::Current().FindAll<Component>())
    if (dynamic_cast<const BackKeyOverlay*>(c) && c->gameObject().visibleInTree()) return false;
  return true;
}

} // namespace tf
