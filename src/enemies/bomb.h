#pragma once
// `Bomb`: what the bomb attack launches from the tank. It climbs the screen, tumbling, for
// `lifeTime` seconds and destroys whatever of the enemy side it touches: enemies, towers, mines and
// props (it flies on through them). A boss stops it and loses a quarter of its maximum health. It
// never harms the player's side: the tank, its shield, drones, blades, the laser, supporter tanks.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Bomb : public Component {
  TF_COMPONENT(Bomb)
public:
  template <class F> static void Fields(F& f) {
    f.Field("turnSpeed", &Bomb::turnSpeed);
    f.Field("moveSpeed", &Bomb::moveSpeed);
    f.Field("lifeTime", &Bomb::lifeTime);
    f.Field("explosionEffect", &Bomb::explosionEffect);
  }

  float turnSpeed = 10;             // degrees/s of tumble about its own x axis
  float moveSpeed = 3;              // units/s up the screen
  float lifeTime = 10;              // seconds from its first frame to its removal
  Ref<GameObject> explosionEffect;  // cloned where it hits a boss; may be absent

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

} // namespace tf
