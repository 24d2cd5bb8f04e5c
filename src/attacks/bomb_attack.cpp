/*
 * Plays the clip and spawns the bomb only after the base class has accepted the attack; a refusal
 * returns false with no effects.
 */
#include "attacks/bomb_attack.h"

#include "attacks/attack_context.h"
#include "player/player.h"
#include "runtime/core/engine.h"
#include "runtime/core/record_type.h"

namespace tf {

TF_REGISTER_RECORD(BombAttack, SpecialAttack)

bool BombAttack::DoAttack(Player& player) {
  if (!SpecialAttack::DoAttack(player)) return false;
  attacks::Sound(clip);
  // The offset is added in world axes, so it does not turn with the player. Without a template the
  // attack still counts as done.
  if (bombTemplate)
    Instantiate(*bombTemplate, player.transform().position() + instantiateOffset, player.transform().rotation());
  return true;
}

} // namespace tf
