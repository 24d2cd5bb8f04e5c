#pragma once
// The game's sprites, drawn at start-up from code in one top-down style (light from the upper
// left, soft shadows down-right, the player's side olive, enemies grey and red) and registered in
// Assets by name. Sprites face up (the +y world direction); the game turns them.
//
//   tank_player_hull, tank_player_turret, tank_player   the player's tank (turret pivot: its ring)
//   tank_enemy_hull, tank_enemy_turret, tank_enemy      an enemy tank
//   bullet_player, bullet_enemy                         the two bullet kinds
//   explosion, smoke, particle_soft, particle_spark     effects (soft and spark are white: tint them)
//   pickup_crate                                        the pickup
//   tile_grass, tile_road                               ground tiles, 2 x 2 units, seamless
//   tile_water                                          water texture, 1 x 1 unit, seamless
//   cloud                                               a drifting cloud
//   white, ui_rounded, ui_circle                        plain white shapes to tint (UI, flashes)
#include <string>
#include <vector>

namespace tf {

/// Draws every sprite and adds it to Assets (again if Assets was cleared), with the materials
/// "default" (white, lit) and "water" (tile_water, lit). Cheap to call twice.
void RegisterArt();
/// The names RegisterArt adds, in the order above.
const std::vector<std::string>& ArtSpriteNames();

} // namespace tf
