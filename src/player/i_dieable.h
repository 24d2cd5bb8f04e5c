#pragma once
// What a HealthHandler tells to die when its health reaches 0. Implemented by the components of
// everything that can be hurt: the tank, enemies, hazards. Die() may be called again while the
// object is already dead (every set of health that ends at 0 calls it), so implementations must
// tolerate repeated calls.
namespace tf {

class IDieable {
public:
  virtual ~IDieable() = default;
  virtual void Die() = 0;
};

} // namespace tf
