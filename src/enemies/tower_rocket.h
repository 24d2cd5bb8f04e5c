#pragma once
// `TowerRocket`: a gun tower standing on the ground (its spawner carries it down with the
// scenery, or a castle holds it as a defender). Silent until Init() arms it; armed, it fires its
// pattern every `timeBetweenBullets`, one salvo sharing `damageAmount` among its bullets. The
// player's bullets wear it down; the laser destroys it. Dead, it shows its wreck (sprite swaps) or
// disappears.
#include <cstdint>
#include <vector>

#include "enemies/sprite_effect.h"
#include "player/bullet_level.h"
#include "player/i_poolable.h"
#include "player/i_tower.h"
#include "runtime/core/component.h"

namespace tf {

class HealthHandler;

class TowerRocket : public Component, public IPoolable, public ITower {
  TF_COMPONENT(TowerRocket)
public:
  template <class F> static void Fields(F& f) {
    f.Field("running", &TowerRocket::running);
    f.Field("shootSettings", &TowerRocket::shootSettings);
    f.Field("timeBetweenBullets", &TowerRocket::timeBetweenBullets).Range(0.05, 3600);
    f.Field("offset", &TowerRocket::offset);
    f.Field("offsetOtherDir", &TowerRocket::offsetOtherDir);
    f.Field("bulletAngleOffset", &TowerRocket::bulletAngleOffset).Range(-3600, 3600);
    f.Field("damageAmount", &TowerRocket::damageAmount).Range(0, 1'000'000);
    f.Field("dieEffect", &TowerRocket::dieEffect);
    f.Field("effects", &TowerRocket::effects);
    f.Field("verticalSpeed", &TowerRocket::verticalSpeed);
    f.Field("handleBulletLifeTime", &TowerRocket::handleBulletLifeTime);
    f.Field("bulletLifeTime", &TowerRocket::bulletLifeTime).Range(0, 3600);
    f.Method("Init", &TowerRocket::InitOperation);
    f.Method("Die", &TowerRocket::DieOperation);
    f.Method("Shoot", &TowerRocket::Shoot);
  }

  bool running = true;              // whether it fires at all
  BulletLevel shootSettings;        // the salvo; its fan angle is set by Init()
  float timeBetweenBullets = 2;     // seconds between salvos
  float offset = 1;                 // units: muzzle along the tower's up axis
  float offsetOtherDir = 0;         // units: muzzle along the tower's right axis
  float bulletAngleOffset = 180;    // added to the fan angle on Init()
  int32_t damageAmount = 100;       // one salvo's damage, shared by its bullets (whole points)
  Ref<GameObject> dieEffect;        // cloned where it dies; may be absent
  std::vector<SpriteEffect> effects;  // the wreck's look; none: the tower disappears
  bool verticalSpeed = true;        // its bullets drift down with the ground
  bool handleBulletLifeTime = false;
  float bulletLifeTime = 2;         // seconds its bullets live when handleBulletLifeTime
  float timer = 0;                  // seconds since the last salvo
  Ref<HealthHandler> healthHandler;
  bool dead = true;                 // dead (silent) until Init()

  /// Arms the tower: full health, alive, the intact look back (a reused wreck), and the fan angle
  /// recomputed from bulletAngleOffset.
  void Init() override;
  /// The wreck (or nothing) where it stood; dead from now on. Repeated calls repeat the effect.
  void Die() override;
  /// One salvo from the muzzle, player-only bullets of damageAmount ÷ bullets each.
  void Shoot();
  /// A beam of the tower (a "BossLesser" follower) hurts at damageAmount per second.
  int32_t BeamDamagePerSecond() const override { return damageAmount; }

  void OnCreate() override;
  void Start() override;
  void Update() override;
  void OnOverlapBegin(Collider& other) override;

private:
  std::vector<std::shared_ptr<const SpriteImage>> intact_;  // what the wreck's slots showed at first
  void InitOperation() { Init(); }
  void DieOperation() { Die(); }
};

} // namespace tf
