#pragma once
// `Mine`: a hazard lying on the ground (its spawner carries it down with the scenery). Whatever
// drives onto it sets it off, the tank and enemies alike, and loses `damageAmount`; bullets, blades,
// drones and the laser pass over it. A timer mine beeps while the tank is near, higher the nearer.
// It implements IDieable: the blast hides it for its spawner to reuse.
#include <cstdint>

#include "player/i_dieable.h"
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class SoundPlayer;
class Particles;

class Mine : public Component, public IDieable {
  TF_COMPONENT(Mine)
public:
  template <class F> static void Fields(F& f) {
    f.Field("explosionEffect", &Mine::explosionEffect);
    f.Field("damageAmount", &Mine::damageAmount).Range(0, 1'000'000);
    f.Field("timerMine", &Mine::timerMine);
    f.Field("minDistance", &Mine::minDistance).Range(0, 1000);
    f.Field("maxDistance", &Mine::maxDistance).Range(0, 1000);
    f.Method("Die", &Mine::DieOperation);
  }

  Ref<Particles> explosionEffect;  // its object is cloned as the blast; may be absent
  int32_t damageAmount = 25;            // health taken from what sets it off
  bool timerMine = false;               // beeps while the tank is within maxDistance
  float minDistance = 1, maxDistance = 6;  // units: the beep's pitch runs from 1 (near) to 3 (far)
  Ref<SoundPlayer> source;              // the beep, found on creation

  /// The beep's pitch for a tank `distanceSquared` units² away: 1 at minDistance or nearer, 3 at
  /// maxDistance or farther.
  float BeepPitch(float distanceSquared) const;

  /// The blast (when set) where the mine lies, then the mine is hidden.
  void Die() override;

  void OnCreate() override;
  void Update() override;
  void OnOverlapBegin(Collider& other) override;

private:
  void DieOperation() { Die(); }
};

} // namespace tf
