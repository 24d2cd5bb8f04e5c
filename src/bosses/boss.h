#pragma once
// `Boss`: the enemy of a boss stage. It comes down from above the screen and rides its Bézier
// path (`BossMovement`), fires its main gun in bursts (`shootDuration` of fire, `stopShootTime` of
// pause; the fight opens with `shootDuration` of silence), optionally a second pattern every
// `extraShootTime` while a burst is on, and releases a column of `enemiesCount` small tanks every
// `timeBetweenEnemies`. It may carry a big laser (`bigLaser`), fired every `laserInterval`.
//
// Hit rules replace the enemy's trigger rule: a player's bullet costs 50 health whatever its
// damage, the shield 100, the player's laser kills it at once (without reward). Its own bullets,
// and every other enemy bullet, pass through it.
//
// When it is hidden while the run goes on (killed, or struck by the laser), the stage slides on to
// the castle and arms it (`LevelRunLink::BossGone`). Hidden because the run was lost, or because
// the scene is being torn down, it arms nothing: a repair brings it back to fight on.
#include <memory>

#include "bosses/boss_movement.h"
#include "enemies/enemy.h"

namespace tf {

class BezierCurve;
class BigLaser;

class Boss : public Enemy {
  TF_COMPONENT(Boss)
public:
  template <class F> static void Fields(F& f) {
    Enemy::Fields(f);
    f.Field("stopPos", &Boss::stopPos);
    f.Field("enemyTemplate", &Boss::enemyTemplate);
    f.Field("timeBetweenEnemies", &Boss::timeBetweenEnemies).Range(0.05, 3600);
    f.Field("iterationTime", &Boss::iterationTime).Range(0.01, 3600);
    f.Field("enemiesCount", &Boss::enemiesCount).Range(0, 100);
    f.Field("movementCurve", &Boss::movementCurve);
    f.Field("movementAnimation", &Boss::movementAnimation);
    f.Field("stopShootTime", &Boss::stopShootTime).Range(0, 3600);
    f.Field("shootDuration", &Boss::shootDuration).Range(0, 3600);
    f.Field("enableExtraShoot", &Boss::enableExtraShoot);
    f.Field("extraShootTime", &Boss::extraShootTime).Range(0.01, 3600);
    f.Field("extraShoot", &Boss::extraShoot);
    f.Field("bigLaser", &Boss::bigLaser);
    f.Field("laserInterval", &Boss::laserInterval).Range(0, 3600);
  }

  float stopPos = 0.5f;               // world y at which a twin body starts bobbing
  Ref<GameObject> enemyTemplate;      // the small tank it releases; absent: none
  float timeBetweenEnemies = 5;       // seconds between two releases
  float iterationTime = 0.25f;        // seconds between two tanks of one release
  int32_t enemiesCount = 5;           // tanks per release
  Ref<BezierCurve> movementCurve;     // the path ridden after the descent; may be absent
  std::shared_ptr<BossMovement> movementAnimation;  // the movement record; may be absent
  float stopShootTime = 0.5f;         // seconds of a pause between bursts
  float shootDuration = 2;            // seconds of a burst (and of the opening silence)
  bool enableExtraShoot = false;      // whether the second pattern is used
  float extraShootTime = 1;           // seconds between two shots of the second pattern
  BulletLevel extraShoot;             // the second pattern
  Ref<BigLaser> bigLaser;             // its big laser (a child); absent: none
  float laserInterval = 0;            // seconds between two laser shots; 0: never
  float timer = 0;                    // seconds since the last release

  bool IsBoss() const override { return true; }
  /// True while the main gun's burst is on.
  bool Bursting() const { return enableShooting; }

  void Start() override;
  void Update() override;
  void OnOverlapBegin(Collider& other) override;
  void OnDisable() override;

protected:
  /// Flips the bursts and schedules the next flip (`phase` seconds from now).
  void ToggleShooting(float phase);
  /// Whether this hiding is the end of the fight (not a loss, not the scene's end).
  bool GoneForGood() const;
  /// One more shot of the second pattern, `extraShootTime` from now.
  void ScheduleExtraShot();
  /// Releases small tank `index` of a column and schedules the next.
  void ReleaseTank(int32_t index);
  /// The muzzle of the second pattern: position + the muzzle offsets (world axes).
  Vec2 ExtraMuzzle() const;

private:
  void HurtBy(int32_t amount);
  float laserTimer_ = 0;
};

} // namespace tf
