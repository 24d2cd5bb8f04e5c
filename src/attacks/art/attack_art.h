#pragma once
// Sprites of the arsenal (special attacks, pickups, gems and the attack buttons' icons), drawn at
// start-up with the render module's painter in the game's top-down style and registered in Assets
// by name. Sprites face up (+y).
//
//   attack_blade, attack_fireball, attack_drone, attack_rocket, attack_bomb   the attacks' objects
//   gem, sparkle                                                             rewards and twinkles
//   icon_shield, icon_explosion, icon_rockets, icon_support, icon_bomb,      button and pickup
//   icon_fire, icon_drones, icon_boomerang, icon_power, icon_heal,           glyphs (96 x 96,
//   icon_rapid, icon_spread, icon_laser                                      coloured)
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets. Call after the render module's RegisterArt
/// and before the data files are loaded.
void RegisterAttackArt();
/// The names RegisterAttackArt adds, in the order above.
const std::vector<std::string>& AttackArtSpriteNames();

} // namespace tf
