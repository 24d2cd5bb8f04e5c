#pragma once
// `Bomb`: the bomb of the bomb attack. It climbs the screen at `moveSpeed`, tumbling, for
// `lifeTime` seconds, and destroys what it touches: an object with health loses its full maximum
// (a kill), anything else that can die dies; the tank and pickups are ignored. A boss stops it: the
// boss loses a quarter of its maximum health and the bomb explodes.
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"

namespace tf {

class Bomb final : public Component {
  TF_COMPONENT(Bomb)
public:
  template <class F> static void Fields(F& f) {
    f.Field("turnSpeed", &Bomb::turnSpeed);
    f.Field("moveSpeed", &Bomb::moveSpeed);
    f.Field("lifeTime", &Bomb::lifeTime);
    f.Field("explosionEffect", &Bomb::explosionEffect);
  }

  float turnSpeed = 10;            // degrees/s about its own x axis
  float moveSpeed = 3;             // units/s up the screen
  float lifeTime = 10;             // seconds after its first frame
  Ref<GameObject> explosionEffect; // template with a particle effect, cloned when it hits a boss

  void Start() override;
  void Update() override;
  void OnTriggerEnter(Collider& other) override;
};

} // namespace tf
