#pragma once
// `Bomb`: what the bomb attack launches from the tank. It climbs the screen, tumbling, for
// `lifeTime` seconds and destroys whatever of the enemy side it touches: an object with health
// loses its full maximum (a kill), anything else that can die dies (mines, props), and it flies on.
// A boss stops it: the boss loses a quarter of its maximum health and the bomb explodes. It never
// harms the player's side: the tank, its shield, drones, blades, the laser, supporter tanks, and
// it passes pickups.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Bomb final : public Component {
  TF_COMPONENT(Bomb)
public:
  template <class F> static void Fields(F& f) {
    f.Field("turnSpeed", &Bomb::turnSpeed).Range(-3600, 3600);
    f.Field("moveSpeed", &Bomb::moveSpeed).Range(-100, 100);
    f.Field("lifeTime", &Bomb::lifeTime).Range(0, 3600);
    f.Field("explosionEffect", &Bomb::explosionEffect);
  }

  float turnSpeed = 10;             // degrees/s of tumble about its own x axis
  float moveSpeed = 3;              // units/s up the screen
  float lifeTime = 10;              // seconds from its first frame to its removal
  Ref<GameObject> explosionEffect;  // cloned where it hits a boss; may be absent

  void Start() override;
  void Update() override;
  void OnOverlapBegin(Collider& other) override;
};

} // namespace tf
