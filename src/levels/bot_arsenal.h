#pragma once
// The autoplay bot's use of the special attacks, as a pure function of what it sees: heal once
// the tank has taken hits, raise the shield when hurt badly, when a bullet is about to hit or when
// a big crowd is ahead, and fire the attacks that sweep the field when a crowd of enemies is ahead.
// Once the end line is on its way, charges beyond `keep` of an attack are spent (one each look),
// so that the stock carried on to the next level stays small but every kind gets its use. Attacks that are out of stock or cooling
// down (their button is not interactable) are never chosen. The companions (supporters, blades,
// the power boost) help against any enemy ahead and come last.
#include <optional>
#include <string>
#include <vector>

namespace tf {

struct BotAttackOption {
  std::string id;
  int stock = 0;
  bool ready = false;  // its button can be pressed now
};

struct BotSituation {
  float health = 1;        // current / maximum health of the tank
  bool shielded = false;   // the shield is up
  int targetsAhead = 0;    // enemies on the field above the tank
  int bulletsClose = 0;    // enemy bullets that will come close within a short horizon
  bool finale = false;     // the spawners have stopped and the end line is on its way
};

struct BotArsenal {
  float healBelow = 1.0f;     // health share under which the bot heals (any hit taken)
  float shieldBelow = 0.5f;   // health share under which the bot raises the shield
  int shieldBullets = 1;      // close bullets that make the bot raise the shield
  int keep = 1;               // charges of each attack kept for the next level at the finale
  int crowd = 3;              // enemies ahead that make a field attack worth it
  /// Field attacks in the order the bot prefers them.
  std::vector<std::string> fieldAttacks{"Explosion Attack", "Fire Attack", "Drones Attack", "Rockets Attack",
                                        "Bomb Attack"};
  /// Attacks that help for a while against any enemy ahead.
  std::vector<std::string> companions{"Support Attack", "Super Power Attack", "Boomerange Attack"};

  /// The attack to fire now, or none.
  std::optional<std::string> Choose(const std::vector<BotAttackOption>& options, const BotSituation& s) const;
};

} // namespace tf
