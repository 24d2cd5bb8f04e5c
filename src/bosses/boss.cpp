/*
 * Drives the boss fight with two kinds of clock. Bursts, extra shots and the tanks of a column are
 * events that schedule their own successor, while Update counts the time between laser shots and
 * between columns. The burst flag `enableShooting` is shared: ToggleShooting flips it and the
 * extra shots read it. Damage goes through HurtBy to the health handler, and OnDisable decides
 * whether the run is told that the boss is gone.
 */
#include "bosses/boss.h"

#include "bosses/big_laser.h"
#include "enemies/bezier_curve.h"
#include "player/bullet.h"
#include "runtime/audio/audio_clip.h"
#include "player/health_handler.h"
#include "player/object_tags.h"
#include "run/level_run_link.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/physics/collider.h"
#include "timeline/event_manager.h"

namespace tf {

TF_REGISTER_COMPONENT(Boss)

void Boss::Start() {
  Enemy::Start();
  moving = false;
  if (BossMovement* movement = movementAnimation.get()) {
    movement->curve = movementCurve;
    movement->Animate(*this, nullptr);
  }
  if (enableExtraShoot) ScheduleExtraShot();
  ToggleShooting(shootDuration);
}

void Boss::ToggleShooting(float phase) {
  enableShooting = !enableShooting;
  Ref<Boss> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, phase, nullptr, [self](TemporaryEvent&) {
    Boss* b = self.Get();
    if (!b) return;
    // The flag still describes the phase that just ended, so the length chosen is that of the next
    // one: after a burst comes `stopShootTime` (0.5), after a pause `shootDuration` (2).
    b->ToggleShooting(b->enableShooting ? b->stopShootTime : b->shootDuration);
  });
}

Vec2 Boss::ExtraMuzzle() const {
  const Vec3 p = transform().position();
  return {p.x + shootXOffset, p.y + shootYOffset};
}

void Boss::ScheduleExtraShot() {
  Ref<Boss> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, extraShootTime, nullptr, [self](TemporaryEvent&) {
    Boss* b = self.Get();
    if (!b || !b->gameObject().visibleInTree()) return;
    // Rescheduling comes before the burst test, so the rhythm continues through pauses; a shot due
    // in a pause is skipped, not postponed.
    b->ScheduleExtraShot();
    if (b->enableShooting) b->extraShoot.Init(b->ExtraMuzzle(), Quat::FromZ(180), true, false);
  });
}

void Boss::Update() {
  // Handled before the template check, so a boss that releases no tanks still fires its laser. The
  // interval runs from Init to Init, and one shorter than the shot restarts it midway.
  if (BigLaser* laser = bigLaser.Get(); laser && laserInterval > 0) {
    laserTimer_ += Time::deltaTime();
    if (laserTimer_ >= laserInterval) {
      laserTimer_ = 0;
      laser->Init();
    }
  }
  if (!enemyTemplate) return;
  timer += Time::deltaTime();
  if (timer >= timeBetweenEnemies) {
    timer = 0;
    ReleaseTank(0);
  }
}

void Boss::ReleaseTank(int32_t index) {
  const GameObject* tank = enemyTemplate.Get();
  if (!tank || !gameObject().visibleInTree()) return;
  // Worked out anew for each tank, so a column follows the moving boss. The offset runs along the
  // boss's own up axis, unlike the world axes of ExtraMuzzle.
  const Vec3 at = transform().position() + transform().up() * shootYOffset;
  Instantiate(*tank, at, Quat::FromZ(180));
  // With 5 tanks the indices run from 0 to 4, and at 0.25 seconds apart the last comes 1 second
  // after the first.
  if (index + 1 >= enemiesCount) return;
  Ref<Boss> self(this);
  EventManager::GetInstance().AddEvent(this, UpdateMethod::Update, iterationTime, nullptr, [self, index](TemporaryEvent&) {
    if (Boss* b = self.Get()) b->ReleaseTank(index + 1);
  });
}

void Boss::HurtBy(int32_t amount) {
  if (HealthHandler* h = healthHandler.Get()) h->SetCurrentHealth(h->CurrentHealth() - amount);
}

void Boss::OnOverlapBegin(Collider& other) {
  GameObject& o = other.gameObject();
  if (o.CompareTag(tags::Bullet)) {
    const Bullet* bullet = o.GetComponent<Bullet>();
    // Only the player's side hurts a boss: bullets fired down the screen (its own, the towers')
    // pass through it.
    if (bullet && (bullet->initialUp.y <= 0 || bullet->playerOnly)) return;
    Destroy(&o);
    HurtBy(50);
  } else if (o.CompareTag(tags::Shelter)) {
    HurtBy(100);
  } else if (o.CompareTag(tags::Lesser)) {
    Die();
  }
}

bool Boss::GoneForGood() const {
  if (gameObject().IsBeingDestroyed()) return false;  // the scene is being torn down
  LevelRunLink* run = LevelRunLink::Current();
  return run && !run->lost && run->User();
}

void Boss::OnDisable() {
  // Destruction, a lost run, or no run at all ends here without a report.
  if (!GoneForGood()) return;
  if (LevelRunLink* run = LevelRunLink::Current()) run->BossGone();
}

} // namespace tf
