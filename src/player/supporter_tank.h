#pragma once
// `SupporterTank`: an allied tank that drives to a fixed `offset` from the player's tank, fires its
// own pattern every `timeBetweenBullets` (before the global speed factor), sidesteps outward when an
// enemy is straight ahead, and leaves after `lifeTime` seconds of the run's timeline (or at 0
// health). It shows exactly while the tank is shown (so it hides during a pause) and hides for good
// when the tank is gone. The object also carries a Rigidbody and a HealthHandler.
//
// Creators set `target` and `offset` right after cloning (the support attack also `damage` and
// the health).
#include <cstdint>

#include "timeline/temporary_event.h"
#include "player/bullet_level.h"
#include "player/i_dieable.h"
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"
#include "runtime/math/vec.h"

namespace tf {

class Rigidbody;

class SupporterTank final : public Component, public IDieable {
  TF_COMPONENT(SupporterTank)
public:
  template <class F> static void Fields(F& f) {
    f.Field("lifeTime", &SupporterTank::lifeTime).Range(0, 3600);
    f.Field("moveSpeed", &SupporterTank::moveSpeed).Range(0, 100);
    f.Field("damage", &SupporterTank::damage).Range(0, 1'000'000);
    f.Field("shootOptions", &SupporterTank::shootOptions);
    f.Field("bulletYOffset", &SupporterTank::bulletYOffset);
    f.Field("timeBetweenBullets", &SupporterTank::timeBetweenBullets).Range(0.05, 3600);
    f.Field("dieEffect", &SupporterTank::dieEffect);
    f.Field("unpinParent", &SupporterTank::unpinParent);
    f.Field("target", &SupporterTank::target);
    f.Field("offset", &SupporterTank::offset);
    f.Method("Die", &SupporterTank::Die);
  }

  float lifeTime = 20;            // seconds of the run's timeline
  float moveSpeed = 5;            // units/s before the global speed factor
  int32_t damage = 100;           // of each bullet
  BulletLevel shootOptions;       // its firing pattern
  float bulletYOffset = 1;        // muzzle height above its centre, units (also the look-ahead's origin)
  float timeBetweenBullets = 2;   // seconds before the global speed factor
  Ref<GameObject> dieEffect;      // template with a particle effect; may be absent
  bool unpinParent = false;       // leave the parent object on creation
  Ref<Transform> target;          // the player's tank
  Vec2 offset;                    // where to stay relative to the tank
  float timer = 0;                // seconds since the last salvo

  void Die() override;

  /// Where one physics step of `step` units takes a supporter at `at` toward `goal`: the goal's
  /// direction times the step, or `at` itself when it is within one step.
  static Vec2 DriveStep(Vec2 at, Vec2 goal, float step);

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

private:
  void MoveBody(Vec2 p);
  Ref<Rigidbody> rb_;
  bool dead_ = false;
};

} // namespace tf
