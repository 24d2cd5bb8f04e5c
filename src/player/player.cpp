// The tank's body: set-up, pointer following, bounds, contacts, healing, shield and death.
// The gun is in player_gun.cpp, the extra weapons in player_weapons.cpp.
#include "player/player.h"

#include <algorithm>
#include <cmath>

#include "player/attack_record.h"
#include "player/bullet.h"
#include "player/health_handler.h"
#include "player/i_enemy.h"
#include "player/i_tower.h"
#include "player/parent_follower.h"
#include "player/object_tags.h"
#include "player/pickup.h"
#include "player/supporter_tank.h"
#include "player/tank_features.h"
#include "player/timed_effect.h"
#include "run/level_run_link.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/engine.h"
#include "runtime/core/time.h"
#include "runtime/input/input.h"
#include "runtime/physics/collider.h"
#include "runtime/physics/collision.h"
#include "runtime/physics/rigidbody.h"
#include "runtime/render/camera.h"
#include "runtime/ui/text.h"
#include "runtime/render/particles.h"
#include "save/save_system.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(Player)

namespace {

/// n + trunc(float(l × n) × 0.1): the bonus of upgrade level l on a base value n.
int32_t WithUpgradeBonus(int32_t base, int32_t level) {
  return base + int32_t(float(int64_t(level) * base) * 0.1f);
}

} // namespace

void Player::Start() {
  CreateBulletsParent();
  for (const std::shared_ptr<SpecialAttack>& attack : specialAttacks)
    if (attack) attack->Init();
  cam_ = Camera::main();
  rb_ = gameObject().GetComponent<Rigidbody>();
  source_ = gameObject().GetComponent<SoundPlayer>();
  coll_ = gameObject().GetComponent<CapsuleCollider>();
  healthHandler_ = gameObject().GetComponent<HealthHandler>();
  HealthHandler* health = healthHandler_.Get();
  if (health) {
    Ref<Player> self(this);
    health->AddHealthChanged(
        [self](int32_t value) {
          if (Player* p = self.Get()) p->OnHealthChanged(value);
        },
        this);
  }
  // Without an open store (a tank in a test scene or a tool) there is no progress: no upgrades.
  const bool progress = SaveSystem::loaded();
  currentUpgradeLevel = progress ? SerializationManagement::GetTankUpgradeLevel(SerializationManagement::SelectedTank()) : 0;
  ApplyUpgrades(progress);
  secondGunAtRest_ = activeAdditionalLevel;
  if (LevelRunLink* run = LevelRunLink::Current()) run->tally.tankFeatures = TankFeatureNames(*this);
  SetupShooting();
  CreateDefaultSupporters();
  if (LevelRunLink* run = LevelRunLink::Current()) run->UpdateAttacks();
  HandleElectric();
  PlayEngine(engineIdle);
}

void Player::ApplyUpgrades(bool withArmourItem) {
  const int32_t level = currentUpgradeLevel;
  if (HealthHandler* health = healthHandler_.Get()) {
    health->maxHealth = WithUpgradeBonus(health->maxHealth, level);
    health->SetCurrentHealth(health->maxHealth);
  }
  bulletDamage = WithUpgradeBonus(bulletDamage, level);
  // The one-off armour item is stored right after the special-attack counts.
  const int armourIndex = int(specialAttacks.size());
  if (withArmourItem && SerializationManagement::GetAttacksCount(armourIndex) > 0) {
    if (HealthHandler* health = healthHandler_.Get()) {
      health->maxHealth = int32_t(float(health->maxHealth) * 1.2f);
      health->SetCurrentHealth(health->maxHealth);
    }
    SerializationManagement::SetAttacksCount(armourIndex, 0);
  }
}

void Player::CreateDefaultSupporters() {
  if (!enableDefaultSupporter) return;
  for (size_t i = 0; i < defaultSupporterTemplates.size(); ++i) {
    const GameObject* original = defaultSupporterTemplates[i].Get();
    const Transform* point = i < supporterSpawnPoints.size() ? supporterSpawnPoints[i].Get() : nullptr;
    if (!original || !point) continue;
    GameObject* clone = Instantiate(*original, point->position(), point->rotation());
    if (auto* supporter = clone->GetComponent<SupporterTank>()) {
      supporter->offset = (clone->transform().position() - transform().position()).xy();
      supporter->target = &transform();
    }
  }
}

void Player::CreateBulletsParent() { bulletsParent = &CreateObject("Player Bullets")->transform(); }

HealthHandler* Player::healthHandler() const {
  if (HealthHandler* h = healthHandler_.Get()) return h;
  return gameObject().GetComponent<HealthHandler>();
}

SoundPlayer* Player::Source() {
  if (!source_) source_ = gameObject().GetComponent<SoundPlayer>();
  return source_.Get();
}

Camera* Player::SceneCamera() const {
  if (!cam_) cam_ = Camera::main();
  return cam_.Get();
}

void Player::PlayEngine(const std::shared_ptr<const AudioClip>& clip) {
  SoundPlayer* source = Source();
  if (!source) return;
  source->clip = clip;
  source->Play();
}

// --- the pointer ---

bool Player::GetPointerPosition(Vec2& pos) const {
  // The input module reports the mouse as a finger too: one touch while the button is held.
  if (Input::touchCount() == 0) return false;
  Vec2 screen = Input::GetTouch(0).position;
  if (Camera* camera = SceneCamera())
    pos = camera->ScreenToWorldPoint(Vec3(screen, 0)).xy();
  else
    pos = ViewMapping{}.PictureToWorld(screen);  // the default view: size 16 at the origin
  return true;
}

void Player::HandlePointerDownEvent(bool checkIntersection) {
  Vec2 pos;
  if (!GetPointerPosition(pos)) return;
  inputPos = pos;
  clickOffset = Position2D() - pos;
  if (checkIntersection) {
    CapsuleCollider* collider = coll_ ? coll_.Get() : gameObject().GetComponent<CapsuleCollider>();
    if (collider && clickOffset->LengthSquared() > collider->size.LengthSquared()) clickOffset.reset();
  }
  PlayEngine(engineDriving);
}

void Player::HandlePointerUpEvent() {
  if (gameObject().IsBeingDestroyed() || !gameObject().visibleInTree()) return;
  clickOffset.reset();
  inputPos.reset();
  PlayEngine(engineIdle);
}

// --- movement ---

void Player::FixedUpdate() {
  pendingMove_.reset();
  HandleInput();
  HandleOutOfBounds();
}

void Player::MoveBody(Vec2 position) {
  pendingMove_ = position;
  if (Rigidbody* body = rb_.Get())
    body->MovePosition(position);
  else
    transform().SetPosition(Vec3(position, transform().position().z));
}

void Player::HandleInput() {
  if (!clickOffset) return;
  Vec2 pos;
  if (!GetPointerPosition(pos)) return;
  inputPos = pos;
  Vec2 target = pos + *clickOffset;
  const float top = RunPlayField().y * 0.5f - 1;
  target.y = std::clamp(target.y, std::min(downOffset - top, top), top);
  const float fraction = Clamp01(movementDamping > 0 ? Time::fixedDeltaTime() / movementDamping : 1.0f);
  MoveBody(Vec2::Lerp(Position2D(), target, fraction));
}

void Player::HandleOutOfBounds() {
  if (!stayInsideBounds) return;
  const Vec2 field = RunPlayField();
  const float top = field.y * 0.5f - 1;
  const float bottom = downOffset - top;
  Vec3 p = transform().position();
  if (p.y > top) MoveBody({p.x, top});
  p = transform().position();
  if (p.y < bottom) {
    // Lifted back, and drawn toward the centre line by a tenth of its distance below the origin,
    // never past it: a tank at x = 0 is only lifted.
    const float pull = std::min(std::abs(p.x), std::abs(p.y) * 0.1f);
    MoveBody({p.x - (p.x > 0 ? pull : -pull), bottom});
  }
  p = transform().position();
  const float half = field.x * 0.5f - 0.5f;
  const float x = std::clamp(p.x, -half, half);
  if (x != p.x) transform().SetPosition({x, p.y, p.z});
  // The body's request of this step would carry the tank past the side again (a request wins
  // over a direct move): keep it inside too.
  if (pendingMove_ && rb_ && std::abs(pendingMove_->x) > half) MoveBody({std::clamp(pendingMove_->x, -half, half), pendingMove_->y});
}

// --- contacts ---

void Player::Hurt(int32_t damage) const {
  if (HealthHandler* health = healthHandler()) health->SetCurrentHealth(health->CurrentHealth() - damage);
}

void Player::OnCollisionEnter(const Collision& collision) {
  GameObject& other = collision.gameObject();
  IEnemy* enemy = other.GetComponent<IEnemy>();
  if (!enemy) return;
  if (shelter && shelter->shown()) return;
  HealthHandler* enemyHealth = other.GetComponent<HealthHandler>();
  HealthHandler* ownHealth = healthHandler();
  const int32_t enemyStrength = enemyHealth ? enemyHealth->maxHealth : 0;
  const int32_t ownStrength = ownHealth ? ownHealth->maxHealth : 0;
  Hurt(enemyStrength);
  if (enemy->IsBoss()) return;  // ramming a boss costs the tank and leaves the boss unhurt
  if (enemyHealth) enemyHealth->SetCurrentHealth(enemyHealth->CurrentHealth() - ownStrength);
}

void Player::OnOverlapBegin(Collider& collider) {
  GameObject& other = collider.gameObject();
  if (!other.CompareTag(tags::Bullet)) {
    if (Pickup* pickup = other.GetComponent<Pickup>(); pickup && other.visibleInTree()) pickup->IncreaseAttack(*this);
    return;
  }
  // A projectile flying the tank's way (up the screen) is the player's own.
  if (Vec2::Dot(other.transform().up().xy(), transform().up().xy()) > 0) return;
  if (shelter && shelter->shown()) return;
  if (const Bullet* bullet = other.GetComponent<Bullet>()) Hurt(bullet->damage);
}

void Player::OnOverlapStay(Collider& collider) {
  if (shelter && shelter->shown()) return;
  const GameObject& beam = collider.gameObject();
  if (!beam.CompareTag(tags::BossLesser)) return;
  // A tower's beam that left the tower (a follower whose target is the tower) hurts at the tower's
  // damage per second, in whole points per physics step.
  if (!beam.GetComponentInParent<ITower>(true))
    if (const auto* follower = beam.GetComponent<ParentFollower>())
      if (const Transform* target = follower->target.Get())
        if (const ITower* tower = target->gameObject().GetComponent<ITower>()) {
          Hurt(int32_t(Time::fixedDeltaTime() * float(tower->BeamDamagePerSecond())));
          return;
        }
  const HealthHandler* health = healthHandler();
  const int32_t maxHealth = health ? health->maxHealth : 0;
  Hurt(SerializationManagement::BossScene() ? 1 : std::max(int32_t{1}, maxHealth / 400));
}

// --- healing, shield, death ---

void Player::OnHealthChanged(int32_t value) {
  const HealthHandler* health = healthHandler();
  if (Time::time() > 1 && health && health->CurrentHealth() < value)
    if (Particles* effect = healingEffect.Get()) effect->Play();
}

void Player::EnableShelter() {
  if (GameObject* s = shelter.Get()) s->SetShown(true);
}

void Player::DisableShelter() {
  if (GameObject* s = shelter.Get()) s->SetShown(false);
}

void Player::Die() {
  // The controller's Lose() tells the tank to die again while it is being removed: once is enough.
  if (dead_) return;
  dead_ = true;
  if (const GameObject* effect = dieEffect.Get()) SpawnDieEffect(*effect, transform().position());
  Destroy(gameObject());
  if (LevelRunLink* run = LevelRunLink::Current()) run->Lose();
}

void Player::OnDisable() {
  if (!assignToParent) return;
  if (Transform* parent = bulletsParent.Get()) Destroy(parent->gameObject());
  // A tank that is going away fires no more bullets: no new parent for them.
  if (gameObject().IsBeingDestroyed()) return;
  CreateBulletsParent();
}

} // namespace tf
