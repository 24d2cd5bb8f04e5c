/*
 * Launches drones that cross the field horizontally and ram the first enemy in range. `DoAttack`
 * takes one list of targets, shares it among all flights through a `Sweep`, and calls `Launch` for
 * the random drones and then for the aimed ones. Each flight is its own timed event, whose finish
 * handler makes the explosion and removes the drone, whether it hit something or ran out of time.
 */
#include "attacks/drones_attack.h"

#include <cmath>
#include <memory>
#include <vector>

#include "attacks/attack_context.h"
#include "enemies/enemy.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/random.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(DronesAttack, SpecialAttack)

namespace {

struct Sweep {
  std::vector<Ref<Enemy>> targets;
  Ref<GameObject> drone, explosion;
  float xDistance = 10, range = 1;
};

void Launch(const std::shared_ptr<const Sweep>& sweep, Vec3 from, float speed) {
  // Aims at the mirrored x at the same height: from (10, 3) the drone heads for (-10, 3), so its
  // velocity is (-speed, 0).
  const Vec3 velocity = (Vec3{-from.x, from.y, from.z} - from).Normalized() * speed;
  if (!sweep->drone) return;
  Ref<GameObject> drone = Instantiate(*sweep->drone, from, attacks::FacingUp(velocity.xy()));
  attacks::Timed(
      nullptr, UpdateMethod::Update, DronesAttack::FlightSeconds(sweep->xDistance, speed), true,
      [sweep, drone, velocity](TemporaryEvent& e) {
        if (!drone) return;
        Transform& t = drone->transform();
        t.SetPosition(t.position() + velocity * e.DeltaTime());
        const Vec2 p = t.position().xy();
        for (const Ref<Enemy>& target : sweep->targets) {
          Enemy* enemy = target.Get();
          // Tested on every update, because the list was taken at launch and a target may have
          // been destroyed since.
          if (!attacks::IsHittable(enemy)) continue;
          // Compares squares to avoid a root, and only x and y, so depth plays no part.
          if ((enemy->transform().position().xy() - p).LengthSquared() > sweep->range * sweep->range) continue;
          attacks::Smite(*enemy, 5);
          return e.Stop(true);  // a drone rams one enemy
        }
      },
      [sweep, drone](TemporaryEvent&) {
        if (!drone) return;
        attacks::SpawnEffect(sweep->explosion, drone->transform().position());
        Destroy(drone.Get());
      });
}

} // namespace

Vec2 DronesAttack::AimedStart(Vec2 enemy, float enemySpeed, float droneSpeed, float xDistance) {
  const float s = enemy.x >= 0 ? 1.0f : -1.0f;
  // Enemy at (4, 8) falling at 1, drone speed 6, half-width 10: the flight takes 6 / 6 = 1 s, so
  // the drone starts at (10, 7).
  const float flight = droneSpeed > 0 ? std::abs(s * xDistance - enemy.x) / droneSpeed : 0;
  return {s * xDistance, enemy.y - flight * enemySpeed};
}

float DronesAttack::FlightSeconds(float xDistance, float droneSpeed) {
  return droneSpeed > 0 ? xDistance * 2 / droneSpeed : 0;
}

bool DronesAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  auto sweep = std::make_shared<Sweep>();
  sweep->targets = attacks::Targets();
  sweep->drone = droneTemplate;
  sweep->explosion = explosionTemplate;
  sweep->xDistance = xDistance;
  sweep->range = droneRange;
  const float z = player.transform().position().z;
  for (int32_t i = 0; i < randomCount; ++i) {
    // Spreads the start over both halves: a random value of 0.75 with `xDistance` 10 gives 5.
    const float x = xDistance * (Random::Value() - 0.5f) * 2;
    const float y = Random::Range(-verticalRange * 0.5f, verticalRange * 0.5f);
    Launch(sweep, {x, y, z}, Random::Range(minSpeed, maxSpeed));
  }
  for (const Ref<Enemy>& target : sweep->targets) {
    if (!target) continue;
    // Drawn once and used for both aiming and flying; a different flight speed would spoil the
    // meeting point.
    const float speed = Random::Range(minSpeed, maxSpeed);
    const Vec2 start = AimedStart(target->transform().position().xy(), target->CurrentSpeed(), speed, xDistance);
    Launch(sweep, {start.x, start.y, z}, speed);
  }
  return true;
}

} // namespace tf
