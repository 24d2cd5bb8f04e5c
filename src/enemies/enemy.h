#pragma once
// `Enemy`: the behaviour of every enemy tank and the base of the enemy variants and bosses. It
// scrolls down at a speed drawn once per object, fires its pattern at random intervals, takes
// damage through its HealthHandler, and on death pays score and coins, plays its sounds and hides
// itself for its spawner to reuse. Living enemies register in the level controller's `enemies`.
//
// The object also carries a Rigidbody (moved by position every physics step), a trigger collider
// and a HealthHandler.
#include <memory>

#include "player/bullet_level.h"
#include "player/i_enemy.h"
#include "runtime/core/component.h"
#include "runtime/math/quat.h"
#include "runtime/math/vec.h"
#include "timeline/temporary_event.h"
#include "widgets/gems_animation.h"
#include "player/i_poolable.h"

namespace tf {

struct AudioClip;
class LevelRunLink;
class HealthHandler;
class Rigidbody;

class Enemy : public Component, public IPoolable, public IEnemy {
  TF_COMPONENT(Enemy)
public:
  template <class F> static void Fields(F& f) {
    f.Field("dieEffect", &Enemy::dieEffect);
    f.Field("dieClip", &Enemy::dieClip);
    f.Field("doubleKillClip", &Enemy::doubleKillClip);
    f.Field("rareKillClip", &Enemy::rareKillClip);
    f.Field("moving", &Enemy::moving);
    f.Field("minSpeed", &Enemy::minSpeed).Range(0, 100);
    f.Field("maxSpeed", &Enemy::maxSpeed).Range(0, 100);
    f.Field("enableShooting", &Enemy::enableShooting);
    f.Field("timeBetweenBulletsMin", &Enemy::timeBetweenBulletsMin).Range(0.05, 3600);
    f.Field("timeBetweenBulletsMax", &Enemy::timeBetweenBulletsMax).Range(0.05, 3600);
    f.Rule(std::function<std::string(const Enemy&)>(
        [](const Enemy& e) { return Ordered("minSpeed", e.minSpeed, "maxSpeed", e.maxSpeed); }));
    f.Rule(std::function<std::string(const Enemy&)>([](const Enemy& e) {
      return Ordered("timeBetweenBulletsMin", e.timeBetweenBulletsMin, "timeBetweenBulletsMax", e.timeBetweenBulletsMax);
    }));
    f.Field("bulletDamage", &Enemy::bulletDamage).Range(0, 1'000'000);
    f.Field("shootProperties", &Enemy::shootProperties);
    f.Field("shootXOffset", &Enemy::shootXOffset);
    f.Field("shootYOffset", &Enemy::shootYOffset);
    f.Field("gemsAnimation", &Enemy::gemsAnimation);
    f.Method("Die", &Enemy::DieOperation);
    f.Method("Init", &Enemy::InitOperation);
    f.Method("Shoot", &Enemy::Shoot);
  }

  Ref<GameObject> dieEffect;                   // cloned where the enemy dies; may be absent
  std::shared_ptr<const AudioClip> dieClip;    // every rewarded death
  std::shared_ptr<const AudioClip> doubleKillClip;
  std::shared_ptr<const AudioClip> rareKillClip;
  bool moving = true;                          // whether the physics step moves it
  float minSpeed = 2, maxSpeed = 5;            // units/s, range of the downward speed
  bool enableShooting = false;
  float timeBetweenBulletsMin = 2, timeBetweenBulletsMax = 3;  // seconds between shots
  int32_t bulletDamage = 200;                  // total damage of one shot, shared by its bullets
  BulletLevel shootProperties;                 // the firing pattern
  float shootXOffset = 0, shootYOffset = -1;   // muzzle offset along the world axes, units
  std::shared_ptr<const GemsAnimation> gemsAnimation;  // gem fly-out of a rewarded death; may be absent

  Ref<Rigidbody> rb;
  Ref<HealthHandler> healthHandler;
  Ref<LevelRunLink> management;
  float speed = 0;   // the drawn speed, units/s
  Vec2 moveDir;      // (0, -speed), before the global speed factor

  // The kill-streak sounds' clocks, shared by all enemies of an engine run: KillStreak
  // (enemies/kill_streak.h).

  Rigidbody* RB() const;
  float CurrentSpeed() const { return speed; }

  void Die() override;
  void Init() override;
  /// Fires one salvo from MuzzlePosition() along MuzzleRotation().
  void Shoot();
  /// Where a salvo starts: the position plus the muzzle offsets along the world axes (world units).
  virtual Vec2 MuzzlePosition() const;
  /// Which way a salvo flies: straight down the screen (180 degrees about z).
  virtual Quat MuzzleRotation() const;
  virtual void HandleMovement();
  virtual void SetupMovement();
  /// Bosses fire bullets with hit points.
  bool IsBoss() const override { return false; }

  void Start() override;
  void FixedUpdate() override;
  void OnOverlapBegin(Collider& other) override;
  void OnOverlapStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

protected:
  /// Where the enemy is now (world units), including moves made by game code since the last step.
  Vec2 Position2D() const;
  /// Where this physics step takes the enemy from `at`: `moveDir` times the global speed factor.
  virtual Vec2 PlannedPosition(Vec2 at);
  /// Asks the body to be at `p` after the step (moves the transform without a body).
  void MoveTo(Vec2 p);

private:
  void DieOperation() { Die(); }
  void InitOperation() { Init(); }
  void ScheduleShot();
  void Hurt(int32_t amount);
  void Reward();
};

/// `HostilesDetector`: a trigger area that disappears with a sound as soon as an enemy touches it.
class HostilesDetector final : public Component {
  TF_COMPONENT(HostilesDetector)
public:
  template <class F> static void Fields(F& f) { f.Field("clip", &HostilesDetector::clip); }
  std::shared_ptr<const AudioClip> clip;
  void OnOverlapBegin(Collider& other) override;
};

} // namespace tf
