#pragma once
// `ExplodableEnemy`: a kamikaze that blows up next to the player's tank. Its fuse shows how close
// the tank is (full at `range` or farther, empty at `dangerRegion`); at `dangerRegion` it dies
// with its blast effect and, unless the tank's shield is up, shakes the camera and hurts the tank.
// Blowing up pays nothing: only shooting it down does.
#include <cstdint>

#include "enemies/enemy.h"

namespace tf {

class Slider;
class Sprite;

class ExplodableEnemy : public Enemy {
  TF_COMPONENT(ExplodableEnemy)
public:
  template <class F> static void Fields(F& f) {
    Enemy::Fields(f);
    f.Field("explodEffect", &ExplodableEnemy::explodEffect);
    f.Field("distanceDetector", &ExplodableEnemy::distanceDetector);
    f.Field("fuseLight", &ExplodableEnemy::fuseLight);
    f.Field("range", &ExplodableEnemy::range).Range(0, 1000);
    f.Field("dangerRegion", &ExplodableEnemy::dangerRegion).Range(0, 1000);
    f.Field("damageAmount", &ExplodableEnemy::damageAmount).Range(0, 1'000'000);
  }

  Ref<GameObject> explodEffect;      // cloned instead of the die effect when it blows up; may be absent
  Ref<Slider> distanceDetector;      // the fuse bar (0 ... 1); may be absent
  /// A light on the enemy that glows as the fuse burns down: its alpha is 1 - fuse. May be absent.
  Ref<Sprite> fuseLight;
  float range = 10;                  // units: the fuse is full at this distance or farther
  float dangerRegion = 3;            // units: it blows up at this distance or nearer
  int32_t damageAmount = 50;         // taken from the tank's health by the blast
  float min = 0, max = 0;            // dangerRegion², range², set on the first frame

  /// The fuse as last shown: 0 at the danger distance or nearer, 1 at `range` or farther.
  float Fuse() const { return fuse_; }
  /// Blows up now: dies with `explodEffect` (no reward) and hurts the tank unless its shield is up.
  void Explode();

  void Start() override;
  void Update() override;

private:
  void ShowFuse(float value);
  float fuse_ = 1;
};

} // namespace tf
