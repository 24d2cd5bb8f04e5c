#pragma once
// `AimingEnemy`: an enemy whose turret turns toward the player's tank at a limited rate and fires
// along the barrel, from the barrel's tip. Without a tank the turret swings back to point straight
// down. It never aims up the screen. The hull keeps falling as every enemy does; only the turret turns.
#include "enemies/enemy.h"

namespace tf {

class Transform;

class AimingEnemy : public Enemy {
  TF_COMPONENT(AimingEnemy)
public:
  template <class F> static void Fields(F& f) {
    Enemy::Fields(f);
    f.Field("turret", &AimingEnemy::turret);
    f.Field("turnSpeed", &AimingEnemy::turnSpeed).Range(0, 3600);
    f.Field("muzzleLength", &AimingEnemy::muzzleLength);
    f.Field("maxAimAngle", &AimingEnemy::maxAimAngle).Range(0, 180);
  }

  /// The part that turns (usually a child holding the turret sprite); without one the enemy fires
  /// as a plain enemy does.
  Ref<Transform> turret;
  float turnSpeed = 90;     // degrees/s
  float muzzleLength = 1;   // units (at scale 1) from the turret's pivot to the barrel's tip, along its up axis
  /// Degrees the turret may turn away from straight down, either way. Kept below 90: a shot that
  /// flies up the screen would count as the player's.
  float maxAimAngle = 75;

  /// The world angle (degrees about z in (-180, 180], up axis = 0, counter-clockwise) that points the turret at
  /// the tank, within maxAimAngle of straight down (180), or straight down without a tank.
  float DesiredAngle() const;
  /// Turns the turret toward DesiredAngle() by at most turnSpeed × `seconds`.
  void Aim(float seconds);

  Vec2 MuzzlePosition() const override;
  Quat MuzzleRotation() const override;

  void Update() override;
};

} // namespace tf
