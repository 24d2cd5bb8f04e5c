#include "enemies/bomb.h"

#include "enemies/enemy.h"
#include "player/health_handler.h"
#include "player/i_dieable.h"
#include "player/object_tags.h"
#include "player/pickup.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"
#include "runtime/render/particle_system.h"

namespace tf {

TF_REGISTER_COMPONENT(Bomb)

namespace {

IDieable* DieableOf(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* d = dynamic_cast<IDieable*>(c.get())) return d;
  return nullptr;
}

} // namespace

void Bomb::Start() { Destroy(gameObject(), lifeTime); }

void Bomb::Update() {
  const float dt = Time::deltaTime();
  transform().SetPosition(transform().position() + Vec3{0, 1, 0} * (moveSpeed * dt));
  transform().SetLocalRotation(transform().localRotation() * Quat::Euler(turnSpeed * dt, 0, 0));
}

void Bomb::OnTriggerEnter(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(tags::Player) || o.GetComponent<Pickup>() || gameObject().IsBeingDestroyed()) return;
  auto* health = o.GetComponent<HealthHandler>();
  if (const Enemy* enemy = o.GetComponent<Enemy>(); enemy && enemy->IsBoss()) {
    if (health) health->SetCurrentHealth(health->CurrentHealth() - health->maxHealth / 4);
    if (const GameObject* effect = explosionEffect.Get()) {
      GameObject* clone = Instantiate(*effect, transform().position(), Quat::Identity());
      const ParticleSystem* ps = clone->GetComponentInChildren<ParticleSystem>(true);
      Destroy(clone, ps ? ps->duration + ps->startLifetime : 2);
    }
    Destroy(gameObject());
    return;
  }
  if (health) health->SetCurrentHealth(health->CurrentHealth() - health->maxHealth);
  else if (IDieable* dieable = DieableOf(o)) dieable->Die();
}

} // namespace tf
