#pragma once
// The player's tank. The level controller clones the selected tank's template at the start of a
// run (and again when a lost run is repaired) and keeps it as GameManagement::User. The tank
// follows the finger that drags it, keeping the offset it had to the finger at the press, stays
// inside the play field, takes damage from enemy contact, enemy bullets and enemy beams, and fires
// on its own while Shooting is true. The object also carries a Rigidbody2D, a capsule collider,
// a SoundPlayer (the engine) and a HealthHandler, and is tagged "Player".
//
// Feeding it the pointer (the level's touch area relays its events):
//   tank->HandlePointerDownEvent(false);   // a press on the play area began
//   tank->HandlePointerUpEvent();          // it ended
// The tank then reads the pointer position itself every physics step.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "player/bullet_level.h"
#include "player/i_dieable.h"
#include "runtime/audio/audio_clip.h"
#include "runtime/core/component.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"
#include "runtime/math/vec.h"
#include "timeline/temporary_event.h"

namespace tf {

class SoundPlayer;
class CapsuleCollider;
class HealthHandler;
class Particles;
class Rigidbody;
class Camera;
class SpecialAttack;

class Player final : public Component, public IDieable {
  TF_COMPONENT(Player)
public:
  template <class F> static void Fields(F& f) {
    f.Field("dieEffect", &Player::dieEffect);
    f.Field("shelter", &Player::shelter);
    f.Field("downOffset", &Player::downOffset);
    f.Field("handleInput", &Player::handleInput);
    f.Field("stayInsideBounds", &Player::stayInsideBounds);
    f.Field("movementDamping", &Player::movementDamping).Range(0, 100);
    f.Field("healingEffect", &Player::healingEffect);
    f.Field("powerMultiplier", &Player::powerMultiplier).Range(0, 100);
    f.Field("assignToParent", &Player::assignToParent);
    f.Field("bulletLevels", &Player::bulletLevels);
    f.Field("currentBulletLevel", &Player::currentBulletLevel).Range(0, 100);
    f.Field("bulletUpOffset", &Player::bulletUpOffset);
    f.Field("timeBetweenBullets", &Player::timeBetweenBullets).Range(0.01, 3600);
    f.Field("activeAdditionalLevel", &Player::activeAdditionalLevel);
    f.Field("additionalLevel", &Player::additionalLevel);
    f.Field("lesser", &Player::lesser);
    f.Field("bulletDamage", &Player::bulletDamage).Range(0, 1'000'000);
    f.Field("engineIdle", &Player::engineIdle);
    f.Field("engineDriving", &Player::engineDriving);
    f.Field("boomeranges", &Player::boomeranges);
    f.Field("boomerangeLifeTime", &Player::boomerangeLifeTime).Range(0, 3600);
    f.Field("boomerangeRange", &Player::boomerangeRange).Range(0, 1000);
    f.Field("boomerangeDelay", &Player::boomerangeDelay).Range(0, 3600);
    f.Field("electricObj", &Player::electricObj);
    f.Field("minElectricDuration", &Player::minElectricDuration).Range(0, 3600);
    f.Field("maxElectricDuration", &Player::maxElectricDuration).Range(0, 3600);
    f.Field("metalBall", &Player::metalBall);
    f.Field("specialAttacks", &Player::specialAttacks);
    f.Field("enableDefaultSupporter", &Player::enableDefaultSupporter);
    f.Field("supporterSpawnPoints", &Player::supporterSpawnPoints);
    f.Field("defaultSupporterTemplates", &Player::defaultSupporterTemplates);
    f.Method("SwitchShootingState", &Player::SwitchShootingState);
    f.Method("ShootAttack", &Player::ShootAttack);
    f.Method("EnableShelter", &Player::EnableShelter);
    f.Method("DisableShelter", &Player::DisableShelter);
    f.Method("ActivateLesser", &Player::ActivateLesser);
    f.Method("DeactivateLesser", &Player::DeactivateLesser);
    f.Method("Die", &Player::Die);
  }

  // --- body (template values) ---
  /// Effect cloned where the tank dies (destroyed 5 s later); may be absent.
  Ref<GameObject> dieEffect;
  /// The shield, a part of the tank; shown while a shelter attack runs.
  Ref<GameObject> shelter;
  /// Raises the lower movement limit, units.
  float downOffset = 3;
  /// The tank is ready for play; when false at set-up the gun stays off. Dragging works anyway.
  bool handleInput = true;
  /// Keep the tank inside the play field every physics step.
  bool stayInsideBounds = true;
  /// Time constant of following the finger, seconds.
  float movementDamping = 0.1f;
  /// Played when health rises.
  Ref<Particles> healingEffect;
  /// Fire-rate and base-damage factor.
  float powerMultiplier = 1;
  /// When true, the player's bullets are discarded whenever the tank is disabled.
  bool assignToParent = false;
  /// Engine sound while not dragged / while dragged.
  std::shared_ptr<const AudioClip> engineIdle;
  std::shared_ptr<const AudioClip> engineDriving;
  /// The special attacks this tank carries (shared records, in button order).
  std::vector<std::shared_ptr<SpecialAttack>> specialAttacks;
  /// Create the default supporters at set-up: a clone of defaultSupporterTemplates[i] at
  /// supporterSpawnPoints[i] each, following the tank at the offset where it appeared.
  bool enableDefaultSupporter = false;
  std::vector<Ref<Transform>> supporterSpawnPoints;
  std::vector<Ref<GameObject>> defaultSupporterTemplates;

  // --- gun (template values) ---
  /// Firing patterns: 0 the base level, 1 rapid fire, 2 spread.
  std::vector<BulletLevel> bulletLevels;
  int32_t currentBulletLevel = 0;
  /// Muzzle distance above the tank's centre, units.
  float bulletUpOffset = 2;
  /// Base firing interval, seconds (before the global speed factor).
  float timeBetweenBullets = 0.5f;
  /// The extra gun is firing. A template that sets it gives the tank a second gun that always fires
  /// (the laser pickup's period ends with the gun as the template had it).
  bool activeAdditionalLevel = false;
  /// Pattern of the extra gun.
  BulletLevel additionalLevel;
  /// The laser beam (a particle effect on a part of the tank tagged "Lesser"); may be absent.
  Ref<Particles> lesser;
  /// Damage of one salvo of the base level, shared by its bullets; raised by upgrades.
  int32_t bulletDamage = 20;

  // --- extra weapons (template values, all optional) ---
  std::vector<Ref<Transform>> boomeranges;
  float boomerangeLifeTime = 1;
  float boomerangeRange = 5;
  float boomerangeDelay = 2;
  Ref<GameObject> electricObj;
  float minElectricDuration = 1;
  float maxElectricDuration = 2;
  Ref<GameObject> metalBall;

  // --- state ---
  /// Upgrade level of the selected tank, read at set-up.
  int32_t currentUpgradeLevel = 0;
  /// Tank position minus pointer position at the last press; none while not dragged.
  std::optional<Vec2> clickOffset;
  /// Last pointer position, world units.
  std::optional<Vec2> inputPos;
  /// Rest offsets of the boomerang blades from the tank.
  std::vector<Vec2> boomerangeDirections;
  /// Parent of the base level's bullets ("Player Bullets").
  Ref<Transform> bulletsParent;

  // --- operations ---
  bool Shooting() const { return shooting_; }
  void SetShooting(bool shooting) { shooting_ = shooting; }
  void SwitchShootingState() { shooting_ = !shooting_; }

  /// A press on the play area: grabs the tank at the current pointer position. With
  /// `checkIntersection` a press farther from the tank than its collider's size is ignored.
  void HandlePointerDownEvent(bool checkIntersection);
  /// The press ended: the tank stops following.
  void HandlePointerUpEvent();
  /// The pointer (first touch) in world units; false while no finger is down.
  bool GetPointerPosition(Vec2& pos) const;

  void EnableShelter();
  void DisableShelter();
  void ActivateLesser();
  void DeactivateLesser();
  /// The end of a laser pickup's period: the beam off, the extra gun back as the template had it.
  void EndLaserPeriod();

  /// One salvo of the current bullet level from the muzzle.
  void ShootAttack();
  /// Starts the fire loops (called once by the set-up).
  void SetupShooting();
  /// Starts the electric field's switching (called once by the set-up).
  void HandleElectric();

  /// The first special attack with this id (exact match), or null.
  SpecialAttack* GetSpecialAttack(std::string_view id) const;
  void DoSpecialAttack(std::string_view id);
  void DoSpecialAttack(std::string_view id, TemporaryEvent::Callback onUpdate, TemporaryEvent::Callback onFinished);

  /// The tank's death: die effect, the object is destroyed, the run is lost.
  void Die() override;

  HealthHandler* healthHandler() const;

  void Start() override;
  void Update() override;
  void FixedUpdate() override;
  void OnDisable() override;
  void OnOverlapBegin(Collider& other) override;
  void OnOverlapStay(Collider& other) override;
  void OnCollisionEnter(const Collision& collision) override;

  /// Per physics step: follow the pointer, then stay inside the field.
  void HandleInput();
  void HandleOutOfBounds();

private:
  /// Upgrade bonuses of currentUpgradeLevel, then the one-off armour item when the store has one.
  void ApplyUpgrades(bool withArmourItem);
  void CreateDefaultSupporters();
  void OnHealthChanged(int32_t value);
  void CreateBulletsParent();
  void FireLoopPass();
  void ExtraGunLoopPass();
  void StartBoomerangCycle();
  /// One half of a blade flight: out (+1) or back (-1), then `then`.
  void BoomerangFlight(float direction, std::function<void(Player&)> then);
  void ElectricStep();
  /// Runs `finish` after `seconds` (frame phase) while the tank exists; on the run's timeline
  /// when asked and a run exists.
  EventPtr After(float seconds, bool onRunTimeline, std::function<void(Player&)> finish,
                 TemporaryEvent::Callback step = nullptr);
  void PlayEngine(const std::shared_ptr<const AudioClip>& clip);
  void Hurt(int32_t damage) const;
  /// Asks the body (or, without one, the transform) to be at `position` after this step.
  void MoveBody(Vec2 position);
  Vec2 Position2D() const { return transform().position().xy(); }
  Vec2 Muzzle() const { return Position2D() + Vec2{0, 1} * bulletUpOffset; }
  SoundPlayer* Source();
  Camera* SceneCamera() const;

  bool shooting_ = false;
  bool dead_ = false;
  bool secondGunAtRest_ = false;  // activeAdditionalLevel as the template had it
  uint32_t laserPeriods_ = 0;     // laser periods begun: a beam's delayed hiding spares a newer one
  Ref<HealthHandler> healthHandler_;
  Ref<Rigidbody> rb_;
  Ref<CapsuleCollider> coll_;
  Ref<SoundPlayer> source_;
  mutable Ref<Camera> cam_;
  /// The body's position request of the current physics step, if any.
  std::optional<Vec2> pendingMove_;
};

} // namespace tf
