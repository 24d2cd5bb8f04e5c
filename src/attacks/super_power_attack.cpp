/*
 * Colours the tank's sprite and raises its powerMultiplier at once, then gives a timed event the
 * handles it needs to keep the tint and finally undo both.
 */
#include "attacks/super_power_attack.h"

#include "attacks/attack_context.h"
#include "player/player.h"
#include "runtime/core/record_type.h"
#include "runtime/render/sprite.h"

namespace tf {

TF_REGISTER_RECORD(SuperPowerAttack, SpecialAttack)

bool SuperPowerAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  Ref<Sprite> renderer = player.gameObject().FindInTree<Sprite>();
  Ref<Player> tank = &player;
  const Color colour = tint;
  if (renderer) renderer->color = colour;
  player.powerMultiplier = multiplier;
  // Every step paints the tint again, so that a damage flash cannot end it.
  attacks::Timed(
      nullptr, UpdateMethod::Update, lifeTime, false,
      [renderer, colour](TemporaryEvent&) {
        if (renderer) renderer->color = colour;
      },
      [renderer, tank](TemporaryEvent&) {
        if (!tank) return;
        // The end sets plain white and a multiplier of 1, not values saved at the start.
        if (renderer) renderer->color = Color{1, 1, 1, 1};
        tank->powerMultiplier = 1;
      });
  return true;
}

} // namespace tf
