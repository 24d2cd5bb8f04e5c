// The tank's gun: the fire loop, the extra gun, one salvo, and the metal ball's visibility.
#include "player/bullet.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/core/log.h"
#include "runtime/render/particles.h"
#include "save/serialization_management.h"
#include "timeline/event_manager.h"

namespace tf {

// Sets shooting_ and the level before running both passes, because each pass may fire at once and
// then schedules its own successor.
void Player::SetupShooting() {
  if (!boomeranges.empty()) {
    boomerangeDirections.clear();
    // An empty blade slot still gets a zero offset, so both lists keep matching indices for
    // BoomerangFlight.
    for (const Ref<Transform>& blade : boomeranges)
      boomerangeDirections.push_back(blade ? blade->position().xy() - Position2D() : Vec2{});
    StartBoomerangCycle();
  }
  if (handleInput) shooting_ = true;
  currentBulletLevel = 0;
  ExtraGunLoopPass();
  FireLoopPass();
}

EventPtr Player::After(float seconds, bool onRunTimeline, std::function<void(Player&)> finish,
                       TemporaryEvent::Callback step) {
  Ref<Player> self(this);
  LevelRunLink* run = onRunTimeline ? LevelRunLink::Current() : nullptr;
  const bool listed = run != nullptr;
  EventPtr e = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, seconds, std::move(step), [self, listed, finish = std::move(finish)](TemporaryEvent& ev) {
        // The event leaves the timeline before finish runs, and the run is looked up again because
        // it may have ended since scheduling.
        if (listed)
          if (LevelRunLink* r = LevelRunLink::Current()) r->RemoveFromTimeline(ev);
        if (Player* p = self.Get()) finish(*p);
      });
  if (run) run->AddToTimeline(e);
  return e;
}

void Player::FireLoopPass() {
  const bool beamOn = lesser && lesser->gameObject().shown();
  // Only the salvo is conditional. The pass reschedules itself regardless, so firing resumes once
  // shooting is switched on or the beam is hidden.
  if (isActiveAndEnabled() && shooting_ && !beamOn) ShootAttack();
  // The interval is taken from the values at scheduling time; level 1 is rapid fire.
  const float factor = currentBulletLevel == 1 ? 0.1f : 1.0f;
  // With timeBetweenBullets 0.5, rapid fire, speed 1 and powerMultiplier 2, this gives 0.5 * 0.1 /
  // 1 / 2 = 0.025 s.
  const float interval = timeBetweenBullets * factor / SerializationManagement::speed / powerMultiplier;
  After(interval, false, [](Player& p) { p.FireLoopPass(); });
}

void Player::ExtraGunLoopPass() {
  // These bullets keep the damage their pattern gives them and are not put under bulletsParent,
  // unlike those of ShootAttack.
  if (isActiveAndEnabled() && shooting_ && activeAdditionalLevel)
    additionalLevel.Init(Muzzle(), transform().rotation(), false, false);
  After(0.25f / SerializationManagement::speed / powerMultiplier, false, [](Player& p) { p.ExtraGunLoopPass(); });
}

void Player::ShootAttack() {
  if (currentBulletLevel < 0 || size_t(currentBulletLevel) >= bulletLevels.size()) {
    Log::Error("Player: bullet level {} does not exist (the tank has {} bullet levels)", currentBulletLevel,
               bulletLevels.size());
    return;
  }
  const BulletLevel& level = bulletLevels[size_t(currentBulletLevel)];
  std::vector<Bullet*> bullets = level.Init(Muzzle(), transform().rotation(), false, false);
  Transform* parent = bulletsParent.Get();
  // The integer division comes before the multiplier: bulletDamage 20 with amount 3 gives 6, and
  // powerMultiplier 1.5 makes that 9 per bullet.
  for (Bullet* b : bullets) {
    // Level 0 shares the tank's salvo damage among its bullets (whole points, rounded down).
    if (currentBulletLevel == 0) b->damage = int32_t(powerMultiplier * float(bulletDamage / bulletLevels[0].amount));
    if (parent) b->transform().SetParent(parent, true);
  }
}

void Player::Update() {
  if (GameObject* ball = metalBall.Get()) {
    // The ball shows only with the base level, so rapid fire and spread hide it until the level
    // returns to 0.
    const bool show = currentBulletLevel == 0 && shooting_ && handleInput;
    if (ball->shown() != show) ball->SetShown(show);
  }
}

} // namespace tf
