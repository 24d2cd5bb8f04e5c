#pragma once
// `HomingMissile`: a bullet that picks its target when it is fired and turns toward it as it flies,
// at most `homingSpeed` × 10 degrees per second (turning harder the more the target lies to its
// side). A missile of the player's side picks the nearest living enemy; with no enemy about it heads
// for a point 20 units above where it was fired. A target that dies is chased to where it fell.
// A missile that the enemies' side fires (`chaseTank`: the towers' missiles) hunts the player's
// tank instead: chasing the nearest enemy would send it after its own side.
#include "player/bullet.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"

namespace tf {

class HomingMissile : public Bullet {
  TF_COMPONENT(HomingMissile)
public:
  template <class F> static void Fields(F& f) {
    Bullet::Fields(f);
    f.Field("target", &HomingMissile::target);
    f.Field("homingSpeed", &HomingMissile::homingSpeed).Range(0, 360);
    f.Field("chaseTank", &HomingMissile::chaseTank);
  }

  Ref<Transform> target;   // the enemy chased, chosen once when fired
  Vec3 targetPos;          // the point chased (world units)
  float homingSpeed = 15;  // turn rate: at most homingSpeed × 10 degrees per second
  bool chaseTank = false;  // hunts the player's tank (a missile of the enemies' side)

  Vec3 TargetPos() const { return targetPos; }
  void SetTargetPos(Vec3 p) { targetPos = p; }

  void OnCreate() override;

protected:
  void HandleMovement() override;
};

} // namespace tf
