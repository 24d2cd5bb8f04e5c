#include "enemies/explodable.h"

#include "player/bullet.h"
#include "player/timed_effect.h"
#include "runtime/core/engine.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"

namespace tf {

TF_REGISTER_COMPONENT(Explodable)

void Explodable::OnOverlapBegin(Collider& other) { Hit(other.gameObject()); }

void Explodable::OnCollisionEnter(const Collision& collision) {
  Hit(collision.gameObject());
}

void Explodable::Hit(const GameObject& other) {
  if (other.GetComponent<Bullet>()) Die();
}

void Explodable::Die() {
  // A second bullet of the same physics step finds the prop already going: one explosion.
  if (gameObject().IsBeingDestroyed()) return;
  if (const GameObject* effect = explosionEffect.Get())
    SpawnTimedEffect(*effect, transform().position(), Quat::Identity());
  Destroy(gameObject());
}

} // namespace tf
