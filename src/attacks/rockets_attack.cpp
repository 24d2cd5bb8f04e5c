/*
 * Starts a row of rockets below the field and plays two sounds in turn. `DoAttack` takes the
 * columns from `RocketXs`, sets up each rocket's `Bullet` and leaves its removal to a delayed
 * `Destroy`.
 */
#include "attacks/rockets_attack.h"

#include "attacks/attack_context.h"
#include "player/bullet.h"
#include "run/level_run_link.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(RocketsAttack, SpecialAttack)

std::vector<float> RocketsAttack::RocketXs(int32_t count, float width) {
  std::vector<float> xs;
  float x = -width * 0.25f;
  // One rocket stands at -W/4; with more, the step spreads them to +W/4.
  const float step = count > 1 ? width * 0.25f * 2 / float(count - 1) : 0;
  for (int32_t k = 0; k < count; ++k, x += step) xs.push_back(x);
  return xs;
}

bool RocketsAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  attacks::Sound(firstClip);
  std::shared_ptr<const AudioClip> last = lastClip;
  // Set before the check for rockets, so the second sound plays even when none are launched.
  attacks::Timed(nullptr, UpdateMethod::Update, firstClip ? firstClip->length() : 0, false, nullptr,
                 [last](TemporaryEvent&) { attacks::Sound(last); });
  if (rocketsCount <= 0 || !rocketTemplate) return true;
  const Vec2 field = RunPlayField();
  const float z = player.transform().position().z - 0.01f;
  for (float x : RocketXs(rocketsCount, field.x)) {
    // The field's lower edge is at -height / 2, so the rockets start half a field height below it.
    GameObject* rocket = Instantiate(*rocketTemplate, Vec3{x, -field.y, z}, Quat::Identity());
    if (auto* bullet = rocket->GetComponent<Bullet>()) {
      bullet->speed = rocketSpeed;
      bullet->dieable = false;
    }
    Destroy(rocket, rocketLifeTime);
  }
  return true;
}

} // namespace tf
