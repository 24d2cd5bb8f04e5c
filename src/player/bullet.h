#pragma once
// Every projectile of the game, the player's and the enemies'. A bullet flies along its own up
// direction (optionally spinning, optionally drifting down with the ground) and on contact decides,
// by the other object's tag and by the two flying directions, whether to ignore it, lose a hit
// point or die with its explosion. It never applies damage itself: what it hits reads `damage`.
// Whose a bullet is follows from `initialUp`: fired up the screen it is the player's, down the
// enemies'.
#include <cstdint>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/math/vec.h"

namespace tf {

class Rigidbody;

class Bullet : public Component {
  TF_COMPONENT(Bullet)
public:
  template <class F> static void Fields(F& f) {
    f.Field("explodEffect", &Bullet::explodEffect);
    f.Field("speed", &Bullet::speed).Range(-1000, 1000);
    f.Field("rotate", &Bullet::rotate).Range(-3600, 3600);
    f.Field("damage", &Bullet::damage).Range(0, 1'000'000);
    f.Field("angleAwareness", &Bullet::angleAwareness);
    f.Field("useHealth", &Bullet::useHealth);
    f.Field("verticalSpeed", &Bullet::verticalSpeed);
    f.Field("health", &Bullet::health).Range(0, 1'000'000);
    f.Field("playerOnly", &Bullet::playerOnly);
    f.Field("dieable", &Bullet::dieable);
    f.Method("Die", static_cast<void (Bullet::*)()>(&Bullet::Die));
    f.Method("DestroyParticle", &Bullet::DestroyParticle);
  }

  /// Template with a particle effect, cloned where the bullet dies; may be absent.
  Ref<GameObject> explodEffect;
  /// Forward speed, units/s (set from the pattern by BulletLevel::Init).
  float speed = 0;
  /// Spin about z while flying, degrees/s; curves the path.
  float rotate = 0;
  /// Damage dealt to what it hits (read by the object that is hit).
  int32_t damage = 50;
  /// Flying up it ignores "Player", flying down it ignores "Enemy".
  bool angleAwareness = true;
  /// The bullet has hit points (`health`) and survives some contacts.
  bool useHealth = false;
  /// Also drifts down with the scrolling ground of an ordinary level.
  bool verticalSpeed = false;
  /// Hit points left while `useHealth` is true.
  int32_t health = 2;
  /// Reacts only to the player's tank and to bullets; on the template it also limits the
  /// bullet's life to 10 s.
  bool playerOnly = false;
  /// When false, Die() does nothing.
  bool dieable = true;

  /// The up direction at creation: fired up the screen (y > 0) by the player, down by enemies.
  Vec2 initialUp{0, 1};

  /// Removes the bullet (as Die()) after `delay` seconds of scaled time, if it still exists.
  virtual void Die(float delay);
  /// Removes the bullet now with its trail fading and its explosion, unless it is not dieable.
  virtual void Die();
  /// Detaches the first particle effect of the bullet (its trail) and lets it fade out.
  void DestroyParticle();

  void OnCreate() override;
  void FixedUpdate() override;
  void OnOverlapBegin(Collider& other) override;

protected:
  /// One physics step of flight: forward, drift, spin.
  virtual void HandleMovement();
  /// Asks the body (or, without one, the transform) to move to `position`.
  void MoveTo(Vec2 position);

  Ref<Rigidbody> rb;
};

} // namespace tf
