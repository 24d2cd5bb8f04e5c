#include "enemies/enemy.h"

#include "enemies/kill_streak.h"
#include "player/bullet.h"
#include "widgets/gems_animation.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "player/timed_effect.h"
#include "run/level_run_link.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/rigidbody.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(Enemy)
TF_REGISTER_COMPONENT(HostilesDetector)

Rigidbody* Enemy::RB() const { return rb.Get(); }

void Enemy::Start() {
  KillStreak::Of().Rearm();
  rb = gameObject().GetComponent<Rigidbody>();
  management = LevelRunLink::Current();
  healthHandler = gameObject().GetComponent<HealthHandler>();
  SetupMovement();
  if (LevelRunLink* m = management.Get()) m->enemies.Add(*this);
  if (enableShooting) ScheduleShot();
}

void Enemy::SetupMovement() {
  speed = Random::Range(minSpeed, maxSpeed);
  moveDir = {0, -speed};
}

void Enemy::ScheduleShot() {
  float wait = Random::Range(timeBetweenBulletsMin, timeBetweenBulletsMax) / SerializationManagement::speed;
  Ref<Enemy> self = this;
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, wait, nullptr, [self](TemporaryEvent&) {
    Enemy* e = self.Get();
    // Hidden at the due moment: the chain ends for good.
    if (!e || !e->gameObject().visibleInTree()) return;
    e->ScheduleShot();
    e->Shoot();
  });
}

Vec2 Enemy::MuzzlePosition() const {
  Vec3 p = transform().position();
  return {p.x + shootXOffset, p.y + shootYOffset};
}

Quat Enemy::MuzzleRotation() const { return Quat::FromZ(180); }

void Enemy::Shoot() {
  if (!enableShooting) return;
  std::vector<Bullet*> bullets = shootProperties.Init(MuzzlePosition(), MuzzleRotation(), IsBoss(), false);
  if (shootProperties.amount == 0) return;
  for (Bullet* b : bullets) b->damage = bulletDamage / shootProperties.amount;
}

void Enemy::FixedUpdate() { HandleMovement(); }

Vec2 Enemy::Position2D() const {
  // The transform, not the body: after a step the two agree, and when game code has just moved the
  // object (a pool placing a reused clone, a generator carrying it) the transform holds the new
  // place while the body still reports the old one until the next step.
  return transform().position().xy();
}

Vec2 Enemy::PlannedPosition(Vec2 at) {
  return at + moveDir * (SerializationManagement::speed * Time::fixedDeltaTime());
}

void Enemy::MoveTo(Vec2 p) {
  if (Rigidbody* body = rb.Get())
    body->MovePosition(p);
  else
    transform().SetPosition({p, transform().position().z});
}

void Enemy::HandleMovement() {
  if (!moving) return;
  Vec2 at = Position2D();
  MoveTo(PlannedPosition(at));
  LevelRunLink* m = management.Get();
  if (m && at.y < -0.5f * m->PlayField().y) Die();
}

void Enemy::Hurt(int32_t amount) {
  if (HealthHandler* h = healthHandler.Get()) h->SetCurrentHealth(h->CurrentHealth() - amount);
}

void Enemy::OnOverlapBegin(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(tags::Shelter)) {
    Hurt(800);
  } else if (o.CompareTag(tags::Boomerange)) {
    Hurt(20);
  } else if (o.CompareTag(tags::Bullet)) {
    Bullet* bullet = o.GetComponent<Bullet>();
    if (!bullet) return;
    // An angle-aware bullet flying down is an enemy bullet: it passes through.
    if (bullet->angleAwareness && Vec2::Dot({0, 1}, o.transform().up().xy()) <= 0) return;
    Hurt(bullet->damage);
    // The bullet dies its own death (its hit effect and sound, once), whichever side of the
    // contact hears it first; rockets are not dieable and pass through everything.
    bullet->Die();
  }
}

void Enemy::OnOverlapStay(Collider& other) {
  if (other.gameObject().CompareTag(tags::Lesser)) Hurt(25);
}

void Enemy::OnCollisionEnter(const Collision& collision) {
  GameObject& o = collision.gameObject();
  if (!o.CompareTag(tags::Bullet) || Vec2::Dot({0, 1}, o.transform().up().xy()) <= 0) return;
  Bullet* bullet = o.GetComponent<Bullet>();
  if (LevelRunLink* m = management.Get()) m->score.Add(10);
  if (bullet) Hurt(bullet->damage);
  if (bullet && bullet->dieable) bullet->Die();  // with its hit effect
  else Destroy(&o);
}

void Enemy::Die() {
  LevelRunLink* m = management.Get();
  if (m) m->enemies.Remove(*this);
  if (const GameObject* effect = dieEffect.Get()) SpawnDieEffect(*effect, transform().position());
  gameObject().SetShown(false);
  HealthHandler* h = healthHandler.Get();
  if (!h || h->CurrentHealth() != 0) return;  // left the screen, lifetime over, or a lost run
  Reward();
}

void Enemy::Reward() {
  LevelRunLink* m = management.Get();
  HealthHandler* h = healthHandler.Get();
  if (const GemsAnimation* gems = gemsAnimation.get()) {
    gems->Animate(transform(), nullptr);
    if (m) m->tally.gems += std::max(int32_t{0}, gems->count);
  }
  if (m && h) {
    m->score.Add(h->maxHealth);
    m->coins.Add(int64_t(double(h->maxHealth) * 0.05));
    m->CountKill();
  }
  LevelRunLink::CreateInstantSound(dieClip);
  KillStreak::Sounds streak = KillStreak::Of().RewardedKill();
  if (streak.rareKill) LevelRunLink::CreateInstantSound(rareKillClip);
  if (streak.doubleKill) LevelRunLink::CreateInstantSound(doubleKillClip);
}

void Enemy::Init() {
  management = LevelRunLink::Current();
  healthHandler = gameObject().GetComponent<HealthHandler>();
  if (HealthHandler* h = healthHandler.Get()) h->SetCurrentHealth(h->maxHealth);
  if (LevelRunLink* m = management.Get()) m->enemies.Add(*this);
}

void HostilesDetector::OnOverlapBegin(Collider& other) {
  if (!other.gameObject().GetComponent<Enemy>()) return;
  LevelRunLink::CreateInstantSound(clip);
  Destroy(&gameObject());
}

} // namespace tf
