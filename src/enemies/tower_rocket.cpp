#include "enemies/tower_rocket.h"

#include "player/bullet.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/timed_effect.h"
#include "run/level_run_link.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/physics/collider.h"

namespace tf {

TF_REGISTER_COMPONENT(TowerRocket)

void TowerRocket::OnCreate() {
  for (const SpriteEffect& e : effects) intact_.push_back(e.slot ? e.slot->sprite : nullptr);
}

void TowerRocket::Start() { healthHandler = gameObject().GetComponent<HealthHandler>(); }

void TowerRocket::Init() {
  healthHandler = gameObject().GetComponent<HealthHandler>();
  if (HealthHandler* h = healthHandler.Get()) h->SetCurrentHealth(h->maxHealth);
  dead = false;
  for (size_t i = 0; i < effects.size() && i < intact_.size(); ++i)
    if (Sprite* r = effects[i].slot.Get()) r->sprite = intact_[i];
  // The fan angle takes the z part of the tower's rotation as a unit quaternion (the sine of half
  // its angle), not the angle itself: the patterns are authored for that, so it stays.
  shootSettings.angleOffset = transform().rotation().z + bulletAngleOffset;
}

void TowerRocket::Update() {
  if (!running || dead) return;
  // While the tank is lost (the repair offer stands) the level holds still, and so does the tower.
  if (const LevelRunLink* run = LevelRunLink::Current(); run && run->lost) return;
  timer += Time::deltaTime();
  if (timer < timeBetweenBullets) return;
  timer = 0;
  Shoot();
}

void TowerRocket::Shoot() {
  const Transform& t = transform();
  const Vec2 muzzle = (t.position() + t.up() * offset + t.right() * offsetOtherDir).xy();
  std::vector<Bullet*> bullets = shootSettings.Init(muzzle, Quat::FromZ(90) * t.rotation(), false, true);
  // A pattern of no bullets fires nothing and shares nothing.
  if (bullets.empty()) return;
  const int32_t each = damageAmount / int32_t(bullets.size());
  for (Bullet* b : bullets) {
    b->damage = each;
    b->verticalSpeed = verticalSpeed;
    if (handleBulletLifeTime) b->Die(bulletLifeTime);
  }
}

void TowerRocket::OnOverlapBegin(Collider& collider) {
  if (dead) return;
  const GameObject& other = collider.gameObject();
  if (other.CompareTag(tags::Lesser)) Die();
  HealthHandler* health = healthHandler.Get();
  if (!health) return;
  // Only the player's bullets (fired up the screen, not player-only) wear it down; its own and
  // other enemies' shots pass by.
  const Bullet* b = other.GetComponent<Bullet>();
  if (b && !b->playerOnly && b->initialUp.y > 0) health->SetCurrentHealth(health->CurrentHealth() - b->damage);
}

void TowerRocket::Die() {
  if (const GameObject* effect = dieEffect.Get()) SpawnTimedEffect(*effect, transform().position(), Quat::Identity());
  if (effects.empty())
    gameObject().SetShown(false);
  else
    for (const SpriteEffect& e : effects) e.Apply();
  dead = true;
}

} // namespace tf
