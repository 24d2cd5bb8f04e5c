/*
 * Moves a projectile up the world's y axis and resolves what it touches. Start schedules its
 * removal, Update moves and spins it, and each overlap is sorted in turn: ignored, boss, anything
 * else with health, then anything that can die.
 */
#include "enemies/bomb.h"

#include "enemies/enemy.h"
#include "player/contact_kinds.h"
#include "player/health_handler.h"
#include "player/pickup.h"
#include "player/timed_effect.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"

namespace tf {

TF_REGISTER_COMPONENT(Bomb)

void Bomb::Start() { Destroy(gameObject(), lifeTime); }

void Bomb::Update() {
  const float dt = Time::deltaTime();
  Transform& t = transform();
  t.SetPosition(t.position() + Vec3{0, 1, 0} * (moveSpeed * dt));
  t.SetLocalRotation((t.localRotation() * Quat::Euler(turnSpeed * dt, 0, 0)).Normalized());
}

void Bomb::OnOverlapBegin(Collider& collider) {
  // Once a boss hit has destroyed the bomb, further overlaps must not deal damage again.
  if (gameObject().IsBeingDestroyed()) return;
  GameObject& other = collider.gameObject();
  if (IsPlayersSide(other) || other.GetComponent<Pickup>()) return;
  HealthHandler* health = other.GetComponent<HealthHandler>();
  const Enemy* enemy = other.GetComponent<Enemy>();
  if (health && enemy && enemy->IsBoss()) {
    // A boss with a maximum of 200 loses 50, whatever health it has left.
    health->SetCurrentHealth(health->CurrentHealth() - health->maxHealth / 4);
    if (const GameObject* effect = explosionEffect.Get())
      SpawnTimedEffect(*effect, transform().position(), Quat::Identity());
    Destroy(gameObject());
    return;
  }
  if (health) {
    health->SetCurrentHealth(health->CurrentHealth() - health->maxHealth);
    return;
  }
  for (const auto& c : other.components())
    if (auto* dieable = dynamic_cast<IDieable*>(c.get())) {
      // Returns at once, so one component dies and the list is not walked after Die.
      dieable->Die();
      return;
    }
}

} // namespace tf
