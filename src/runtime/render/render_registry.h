#pragma once
// The enabled renderers and cameras of one engine, so that a frame neither searches the scene nor
// sees another engine's objects (tests run engines side by side). Added to the engine on first use.
#include <vector>

#include "runtime/core/engine_system.h"

namespace tf {

class Engine;
class Renderer;
class Camera;

class RenderRegistry final : public EngineSystem {
public:
  /// The registry of `engine`, added on first use.
  static RenderRegistry& Of(Engine& engine);

  std::vector<Renderer*> renderers;  // in no particular order (swap-removed)
  std::vector<Camera*> cameras;      // in order of enabling
};

} // namespace tf
