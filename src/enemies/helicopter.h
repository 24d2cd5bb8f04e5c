#pragma once
// `Helicopter`: a hazard that flies over the field (its spawner moves it) and drops a carpet of
// small explosions in a strip across its path, each hurting everything with health in reach: the
// tank (unless its shield is up) and enemies alike. It cannot be shot down. Its rotor sound plays
// while it is out of the pool.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"
#include "player/i_poolable.h"

namespace tf {

class SoundPlayer;
class GameObject;

class Helicopter : public Component, public IPoolable {
  TF_COMPONENT(Helicopter)
public:
  template <class F> static void Fields(F& f) {
    f.Field("explosionTemplate", &Helicopter::explosionTemplate);
    f.Field("explosionLifeTime", &Helicopter::explosionLifeTime).Range(0, 3600);
    f.Field("explosionRange", &Helicopter::explosionRange).Range(0, 1000);
    f.Field("generationRange", &Helicopter::generationRange).Range(0, 1000);
    f.Field("explosionsDensity", &Helicopter::explosionsDensity).Range(0.01, 3600);
    f.Field("damageAmount", &Helicopter::damageAmount).Range(0, 1'000'000);
    f.Method("Init", &Helicopter::InitOperation);
    f.Method("Die", &Helicopter::DieOperation);
    f.Method("InitializeExplosion", &Helicopter::InitializeExplosion);
  }

  Ref<GameObject> explosionTemplate;  // one small explosion; may be absent (the blast still hurts)
  float explosionLifeTime = 1;        // seconds an explosion clone stays
  float explosionRange = 1;           // units: radius of an explosion's damage
  float generationRange = 2;          // units: half-width of the strip along the helicopter's right axis
  float explosionsDensity = 0.25f;    // seconds between two explosions
  int32_t damageAmount = 30;          // health taken by one explosion from each collider in reach
  float timer = 0;                    // seconds since the last explosion
  Ref<SoundPlayer> source;            // the rotor sound, found on creation

  /// Shown by the pool: the rotor sound starts (the object is shown by the pool, not here).
  void Init() override;
  /// Back to the pool: the rotor sound stops (the pool hides the object).
  void Die() override;
  /// Drops one explosion at a random point of the strip and hurts what is in reach: every collider
  /// whose object has health, except the tank while its shield is up. An object with several
  /// colliders in reach is hurt once per collider.
  void InitializeExplosion();

  void OnCreate() override;
  void Update() override;

private:
  void InitOperation() { Init(); }
  void DieOperation() { Die(); }
};

} // namespace tf
