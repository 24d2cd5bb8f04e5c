// The tank's extra weapons: boomerang blades, the electric field, the laser beam, and the hand-off
// of special attacks.
#include "player/attack_record.h"
#include "player/player.h"
#include "run/level_run_link.h"
#include "runtime/audio/sound_player.h"
#include "runtime/core/random.h"
#include "runtime/render/particles.h"
#include "timeline/event_manager.h"

namespace tf {

// --- boomerang blades: wait, fly out, fly back, hide, again; paused with the run ---

void Player::StartBoomerangCycle() {
  After(boomerangeDelay, true, [](Player& p) {
    for (const Ref<Transform>& blade : p.boomeranges)
      if (blade) blade->gameObject().SetShown(true);
    p.BoomerangFlight(1, [](Player& q) {
      q.BoomerangFlight(-1, [](Player& r) {
        for (const Ref<Transform>& blade : r.boomeranges)
          if (blade) blade->gameObject().SetShown(false);
        r.StartBoomerangCycle();
      });
    });
  });
}

void Player::BoomerangFlight(float direction, std::function<void(Player&)> then) {
  const float half = boomerangeLifeTime * 0.5f;
  Ref<Player> self(this);
  After(half, true, std::move(then), [self, direction, half](TemporaryEvent& ev) {
    Player* p = self.Get();
    if (!p) return;
    const float d = ev.DeltaTime();
    const float speed = half > 0 ? p->boomerangeRange / half : 0.0f;
    for (size_t i = 0; i < p->boomeranges.size() && i < p->boomerangeDirections.size(); ++i) {
      Transform* blade = p->boomeranges[i].Get();
      if (!blade) continue;
      blade->SetPosition(blade->position() + Vec3(p->boomerangeDirections[i] * (speed * d * direction), 0));
      blade->Rotate(-720 * d);
    }
  });
}

// --- electric field: on for d seconds, off for d / 2, d drawn anew each time ---

void Player::HandleElectric() {
  if (electricObj) ElectricStep();
}

void Player::ElectricStep() {
  GameObject* field = electricObj.Get();
  if (!field) return;
  const float d = Random::Range(minElectricDuration, maxElectricDuration);
  After(field->shown() ? d : d * 0.5f, true, [](Player& p) {
    GameObject* f = p.electricObj.Get();
    if (!f) return;
    f->SetShown(!f->shown());
    p.ElectricStep();
  });
}

// --- laser beam ---

void Player::ActivateLesser() {
  Particles* beam = lesser.Get();
  if (!beam) return;
  ++laserPeriods_;
  beam->gameObject().SetShown(true);
  beam->Play();
  if (auto* sound = beam->gameObject().GetComponent<SoundPlayer>()) sound->Play();
}

void Player::DeactivateLesser() {
  if (gameObject().IsBeingDestroyed()) return;
  Particles* beam = lesser.Get();
  if (!beam) return;
  beam->Stop();
  // The beam fades out with its last particles before its object goes.
  // A laser period that began meanwhile keeps its beam.
  const uint32_t period = laserPeriods_;
  After(beam->lifetime, false, [period](Player& p) {
    if (p.laserPeriods_ != period) return;
    if (Particles* b = p.lesser.Get()) b->gameObject().SetShown(false);
  });
}

void Player::EndLaserPeriod() {
  activeAdditionalLevel = secondGunAtRest_;
  DeactivateLesser();
}

// --- special attacks ---

SpecialAttack* Player::GetSpecialAttack(std::string_view id) const {
  for (const std::shared_ptr<SpecialAttack>& attack : specialAttacks)
    if (attack && attack->id == id) return attack.get();
  return nullptr;
}

namespace {

/// Fires `attack` and counts it for the run's report when it went off.
void Fire(SpecialAttack& attack, Player& tank) {
  if (!attack.DoAttack(tank)) return;
  if (LevelRunLink* run = LevelRunLink::Current())
    RunTally::Add(run->tally.attacksFired, attack.id);
}

} // namespace

void Player::DoSpecialAttack(std::string_view id) {
  if (SpecialAttack* attack = GetSpecialAttack(id)) Fire(*attack, *this);
}

void Player::DoSpecialAttack(std::string_view id, TemporaryEvent::Callback onUpdate, TemporaryEvent::Callback onFinished) {
  SpecialAttack* attack = GetSpecialAttack(id);
  if (!attack) return;
  Fire(*attack, *this);
  EventPtr e = EventManager::GetInstance().AddEvent(
      this, UpdateMethod::Update, attack->lifeTime,
      [onUpdate](TemporaryEvent& ev) {
        if (onUpdate) onUpdate(ev);
      },
      [onFinished](TemporaryEvent& ev) {
        if (LevelRunLink* run = LevelRunLink::Current()) run->RemoveFromTimeline(ev);
        if (onFinished) onFinished(ev);
      });
  if (LevelRunLink* run = LevelRunLink::Current()) run->AddToTimeline(e);
}

} // namespace tf
