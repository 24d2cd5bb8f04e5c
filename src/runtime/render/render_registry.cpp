/*
 * Finds an engine's render registry, adding an empty one when there is none yet.
 */
#include "runtime/render/render_registry.h"

#include <memory>

#include "runtime/core/engine.h"

namespace tf {

RenderRegistry& RenderRegistry::Of(Engine& engine) {
  if (RenderRegistry* r = engine.Get<RenderRegistry>()) return *r;
  return *engine.Add(std::make_unique<RenderRegistry>());
}

} // namespace tf
