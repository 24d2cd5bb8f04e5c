#pragma once
// Handles of the contact simulation's bodies and shapes (physics_space.h), in a header of their
// own so that the collider and body components can hold them without the simulation's headers.
#include <cstdint>

namespace tf {

/// Slot plus generation, as for game objects: a handle to something removed is recognised.
struct BodyId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const BodyId&) const = default;
};
struct ShapeId {
  uint32_t index = 0;
  uint32_t generation = 0;
  bool IsNull() const { return generation == 0; }
  bool operator==(const ShapeId&) const = default;
};

} // namespace tf
