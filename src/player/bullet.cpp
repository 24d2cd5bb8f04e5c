#include "player/bullet.h"

#include "player/contact_kinds.h"
#include "player/end_line.h"
#include "player/object_tags.h"
#include "player/pickup.h"
#include "player/timed_effect.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/render/particles.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(Bullet)

void Bullet::OnCreate() {
  rb = gameObject().GetComponent<Rigidbody>();
  initialUp = transform().up().xy();
  // A player-only template limits the bullet's life; so does being fired outside a level run,
  // where nothing else (the top edge, kill zones) would ever remove it.
  if (playerOnly || !LevelRunLink::Current()) Die(10);
}

void Bullet::FixedUpdate() {
  HandleMovement();
  if (LevelRunLink* run = LevelRunLink::Current())
    if (transform().position().y > run->PlayField().y * 0.5f - 2) Destroy(gameObject());
}

void Bullet::HandleMovement() {
  float dt = Time::fixedDeltaTime();
  Vec2 p = transform().position().xy() + transform().up().xy() * (speed * dt);
  if (verticalSpeed)
    if (LevelRunLink* run = LevelRunLink::Current())
      if (std::optional<float> ground = run->GroundSpeed()) p += Vec2{0, -1} * (*ground * dt);
  MoveTo(p);
  transform().Rotate(rotate * dt);
}

void Bullet::MoveTo(Vec2 position) {
  if (Rigidbody* body = rb.Get())
    body->MovePosition(position);
  else
    transform().SetPosition(Vec3(position, transform().position().z));
}

void Bullet::OnOverlapBegin(Collider& collider) {
  const GameObject& other = collider.gameObject();
  if (other.GetComponent<EndLine>()) return;
  if (other.CompareTag(tags::BulletKiller)) {
    DestroyParticle();
    Destroy(gameObject());
    return;
  }
  if (playerOnly && !other.CompareTag(tags::Player) && !other.CompareTag(tags::Bullet)) return;
  if (other.GetComponent<Pickup>() || CarriesComponent(other, "Mine")) return;
  if (other.CompareTag(tags::BossLesser) || other.CompareTag(tags::Drone)) return;

  const float d = Vec2::Dot(initialUp, {0, 1});
  if (d > 0 && other.CompareTag(tags::Lesser)) return;
  if (other.CompareTag(tags::Shelter) && Vec2::Dot(other.transform().up().xy(), initialUp) > 0) return;

  if (const Bullet* o = other.GetComponent<Bullet>()) {
    if (playerOnly) {
      if (useHealth && health >= 1) {
        --health;
        return;
      }
    } else {
      // Bullets flying the same way vertically never stop each other.
      if (d * Vec2::Dot(o->initialUp, {0, 1}) > 0) return;
      if (d < 0 && useHealth && health >= 1) {
        --health;
        return;
      }
    }
  }

  if (angleAwareness) {
    if (d > 0 && other.CompareTag(tags::Player)) return;
    if (d < 0 && other.CompareTag(tags::Enemy)) return;
  }

  if (useHealth && health != 0 && !other.CompareTag(tags::Player))
    --health;
  else
    Die();
}

void Bullet::Die(float delay) {
  Ref<Bullet> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, delay, nullptr, [self](TemporaryEvent&) {
    if (Bullet* b = self.Get()) b->Die();
  });
}

void Bullet::Die() {
  if (!dieable) return;
  // Two contacts in one physics step must not leave two explosions: the object is gone at the
  // end of the frame, and the first death already made its effect.
  if (gameObject().IsBeingDestroyed()) return;
  DestroyParticle();
  if (const GameObject* effect = explodEffect.Get()) SpawnTimedEffect(*effect, transform().position(), Quat::Identity());
  Destroy(gameObject());
}

void Bullet::DestroyParticle() {
  Particles* trail = gameObject().FindInTree<Particles>(true);
  if (!trail) return;
  trail->Stop();
  // A trail on the bullet's own object goes with the bullet; one on a child fades out where it is.
  if (&trail->gameObject() == &gameObject()) return;
  trail->transform().SetParent(nullptr, true);
  Destroy(&trail->gameObject(), trail->duration);
}

} // namespace tf
