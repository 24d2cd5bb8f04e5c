#pragma once
// `Explodable`: a prop that blows up when any bullet touches it, the player's or the enemies'
// (fuel drums, crates of shells): its explosion where it stood, and the prop is gone for good.
#include "player/i_dieable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Explodable : public Component, public IDieable {
  TF_COMPONENT(Explodable)
public:
  template <class F> static void Fields(F& f) {
    f.Field("explosionEffect", &Explodable::explosionEffect);
    f.Method("Die", &Explodable::DieOperation);
  }

  Ref<GameObject> explosionEffect;  // template with a particle effect; may be absent

  /// The explosion (when set), then the prop's object is destroyed.
  void Die() override;

  void OnOverlapBegin(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

private:
  void Hit(const GameObject& other);
  void DieOperation() { Die(); }
};

} // namespace tf
