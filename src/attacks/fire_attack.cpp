/*
 * Throws fireballs one at a time, first at the listed enemies and then in random directions.
 * `DoAttack` fills a `Volley`; `AimNext` throws one ball and sets a timer that calls it again,
 * until no target is left and it passes on to `ThrowRandom`, which repeats itself the same way.
 * The timers' handlers share the `Volley` and keep it alive. Each ball has its own flight event,
 * and both kinds end in `EndFireball`.
 */
#include "attacks/fire_attack.h"

#include <memory>
#include <vector>

#include "attacks/attack_context.h"
#include "run/level_run_link.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(FireAttack, SpecialAttack)

namespace {

/// One firing: the tank, the targets taken when it was fired, and how far it has got.
struct Volley {
  Ref<Player> tank;
  std::vector<Ref<Enemy>> targets;
  size_t next = 0;
  int32_t randomThrown = 0;
  // The attack's numbers, copied: the record may change while a firing runs.
  Ref<GameObject> fire, explosion;
  float between = 0.2f, speed = 10;
  int32_t randomCount = 0;
};

void EndFireball(const std::shared_ptr<Volley>& v, const Ref<GameObject>& ball) {
  if (!ball) return;
  attacks::SpawnEffect(v->explosion, ball->transform().position());
  Destroy(ball.Get());
}

void ThrowRandom(std::shared_ptr<Volley> v) {
  // Counts calls, not balls: with `randomCount` 4, calls 0 to 3 throw and the fifth ends the
  // chain.
  const int32_t n = v->randomThrown++;
  if (n >= v->randomCount || !v->tank || !v->fire) return;
  // Not normalized, so the length scales the speed: (0.5, 0) at speed 10 moves 5 units/s.
  const Vec3 direction{Random::Range(-1.0f, 1.0f), Random::Range(-1.0f, 1.0f), 0};
  Ref<GameObject> ball = Instantiate(*v->fire, v->tank->transform().position(), attacks::FacingUp(direction.xy()));
  const Vec2 field = RunPlayField();
  attacks::Timed(
      nullptr, UpdateMethod::Update, 10, false,
      [v, ball, direction, field](TemporaryEvent& e) {
        if (!ball) return e.Stop(false);
        Transform& t = ball->transform();
        t.SetPosition(t.position() + direction * (v->speed * e.DeltaTime()));
        const Vec3 p = t.position();
        // Leaving the field ends the ball through the finish handler; a slow one that stays inside
        // ends when its 10 seconds are up.
        if (std::abs(p.x) > field.x * 0.5f || std::abs(p.y) > field.y * 0.5f) e.Stop(true);
      },
      [v, ball](TemporaryEvent&) { EndFireball(v, ball); });
  attacks::Timed(nullptr, UpdateMethod::Update, v->between, false, nullptr, [v](TemporaryEvent&) { ThrowRandom(v); });
}

void AimNext(std::shared_ptr<Volley> v) {
  if (!v->tank) return;
  Ref<Enemy> enemy;
  // Passes over targets that can no longer be hit without spending a delay on them.
  while (v->next < v->targets.size() && !enemy) {
    Ref<Enemy> candidate = v->targets[v->next++];
    if (attacks::IsHittable(candidate.Get())) enemy = candidate;
  }
  if (!enemy) return ThrowRandom(v);
  const Vec3 from = v->tank->transform().position();
  const Vec3 to = enemy->transform().position();
  const Vec2 toTank = (from - to).xy();
  // Without a template there is no ball, but the flight is still timed and the enemy still hit at
  // its end.
  Ref<GameObject> ball = v->fire ? Instantiate(*v->fire, from, attacks::FacingUp(toTank)) : nullptr;
  const Vec3 direction = (to - from).Normalized();
  // A distance of 20 at speed 10 takes 2 s. The time is fixed here, however the enemy moves later.
  const float seconds = v->speed > 0 ? Vec3::Distance(from, to) / v->speed : 0;
  attacks::Timed(
      nullptr, UpdateMethod::Update, seconds, true,
      [v, ball, enemy, direction](TemporaryEvent& e) {
        if (!ball) return;
        Transform& t = ball->transform();
        // Both ends are read afresh, so the ball meets a moving enemy just as the time runs out.
        // Once the enemy or the tank is lost, it flies on along its first direction.
        if (attacks::IsHittable(enemy.Get()) && v->tank)
          t.SetPosition(Vec3::Lerp(v->tank->transform().position(), enemy->transform().position(), e.Progress()));
        else
          t.SetPosition(t.position() + direction * (v->speed * e.DeltaTime()));
      },
      [v, ball, enemy](TemporaryEvent&) {
        if (Enemy* target = enemy.Get()) attacks::Smite(*target, 5);
        EndFireball(v, ball);
      });
  // Doesn't wait for the ball to land, so several may be in the air at once.
  attacks::Timed(nullptr, UpdateMethod::Update, v->between, true, nullptr, [v](TemporaryEvent&) { AimNext(v); });
}

} // namespace

bool FireAttack::DoAttack(Player& player) {
  // The run is checked first, so without one the base attack isn't even called.
  if (!LevelRunLink::Current() || !SpecialAttack::DoAttack(player)) return false;
  auto v = std::make_shared<Volley>();
  v->tank = &player;
  v->targets = attacks::Targets();
  v->fire = fireTemplate;
  v->explosion = explosionTemplate;
  v->between = timeBetweenShots;
  v->speed = speed;
  v->randomCount = randomCount;
  if (v->targets.empty()) ThrowRandom(v);
  else AimNext(v);
  return true;
}

} // namespace tf
