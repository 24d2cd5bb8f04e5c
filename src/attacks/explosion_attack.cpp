/*
 * Runs a barrage of random explosions above the tank while the tank's gun and input are held.
 * `DoAttack` silences the enemies in the area, lists them in a `Barrage`, makes the first `Pass`
 * at once and leaves the others to an endless event. Each pass shrinks the list, and the event
 * ends once the list is empty and enough passes were made. The event has no set duration, so `end`
 * must give control back, take it off the timeline and stop it.
 */
#include "attacks/explosion_attack.h"

#include <algorithm>

#include "attacks/attack_context.h"
#include "timeline/event_manager.h"
#include "run/level_run_link.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(ExplosionAttack, SpecialAttack)

namespace {

constexpr float kPass = 0.1f;  // seconds between explosions

struct Barrage {
  Ref<Player> tank;
  struct Caught {
    Ref<Enemy> enemy;
    // The enemy's `enableShooting` from before the barrage, put back when an ordinary enemy leaves
    // the list.
    bool wasShooting;
  };
  std::vector<Caught> enemies;
  Vec2 size;            // half-width of the area, its top
  float elapsed = 0;    // seconds of passes made
  float waited = 0;     // seconds since the last pass
  float rangeSquared = 0;
  int32_t bossDamage = 100;
  Ref<GameObject> effect;

  // Needs a living tank, which the event checks before its passes.
  void Pass() {
    const float bottom = tank->transform().position().y;
    // `max` keeps the range in order when the tank stands above the area's top.
    const Vec3 e{Random::Range(-size.x, size.x), Random::Range(bottom, std::max(bottom, size.y)), -8};
    if (GameObject* fx = attacks::SpawnEffect(effect, e, Quat::FromZ(Random::Range(-180.0f, 180.0f)))) Destroy(fx, 0.5f);
    std::erase_if(enemies, [&](const Caught& c) {
      Enemy* enemy = c.enemy.Get();
      if (!enemy) return true;
      const Vec2 p = enemy->transform().position().xy();
      // With a range of 3 the limit is 9: an enemy off by (2, 2) gives 8 and is hit, one off by
      // (3, 1) gives 10 and is missed.
      const bool hit = attacks::IsHittable(enemy) && p.y >= bottom && (p - e.xy()).LengthSquared() <= rangeSquared;
      // Only enemies that can still be hit stay listed. Those that have become unhittable or sunk
      // below the tank are dropped, otherwise the barrage would wait for them forever.
      if (attacks::IsHittable(enemy) && p.y >= bottom && !hit) return false;
      if (hit) attacks::SmiteFixed(*enemy, bossDamage);
      // A boss stays silenced; an ordinary enemy goes back to its pool and must shoot when reused.
      if (!enemy->IsBoss()) enemy->enableShooting = c.wasShooting;
      return true;
    });
    elapsed += kPass;
  }
  void GiveBack() {
    if (Player* p = tank.Get()) {
      p->handleInput = true;
      p->SetShooting(true);
    }
  }
};

} // namespace

bool ExplosionAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  for (const auto& clip : clips) attacks::Sound(clip);
  if (!clips.empty()) {
    std::shared_ptr<const AudioClip> again = clips.front();
    for (float at : {0.5f, 1.0f})
      attacks::Timed(nullptr, UpdateMethod::Update, at, false, nullptr, [again](TemporaryEvent&) { attacks::Sound(again); });
  }
  player.SetShooting(false);
  player.handleInput = false;

  auto b = std::make_shared<Barrage>();
  b->tank = &player;
  LevelRunLink* run = LevelRunLink::Current();
  const Vec2 field = run ? run->PlayField() : Vec2{16, 32};
  // A 16 by 32 field gives a half-width of 6 and a top of 16.
  b->size = {field.x * 0.5f * 0.75f, field.y * 0.5f};
  b->rangeSquared = explosionRange * explosionRange;
  b->bossDamage = explosionDamage;
  b->effect = effectTemplate;
  const float bottom = player.transform().position().y;
  if (run)
    for (Enemy* enemy : run->enemies.Items()) {
      if (!attacks::IsHittable(enemy)) continue;
      const float y = enemy->transform().position().y;
      if (y < bottom || y > b->size.y) continue;
      // The old setting must be saved before the next line clears it.
      b->enemies.push_back({enemy, enemy->enableShooting});
      enemy->enableShooting = false;
    }
  b->Pass();
  // Endless, on the run's timeline: a pause holds the barrage and the held fire with it.
  EventPtr e = EventManager::GetInstance().AddEvent(nullptr, UpdateMethod::Update, [b](TemporaryEvent& ev) {
    const auto end = [&] {
      b->GiveBack();
      if (LevelRunLink* link = LevelRunLink::Current()) link->RemoveFromTimeline(ev);
      ev.Stop(false);
    };
    if (!b->tank) return end();
    b->waited += ev.DeltaTime();
    // A long frame makes up its passes: 0.25 s waited gives two and carries 0.05 over.
    while (b->waited >= kPass) {
      b->waited -= kPass;
      // `elapsed` is a sum of 0.1 steps, so the small tolerance keeps rounding from adding an
      // eleventh pass.
      if (b->enemies.empty() && b->elapsed >= 1 - 1e-4f) return end();
      b->Pass();
    }
  });
  if (LevelRunLink* link = LevelRunLink::Current()) link->AddToTimeline(e);
  return true;
}

} // namespace tf
