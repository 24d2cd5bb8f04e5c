#pragma once
// Sprites of the player's side that the render module's set does not have, drawn at start-up with
// its painter (runtime/render/art/art_canvas.h) in the same top-down style, and registered in
// Assets by name. Sprites face up (+y).
//
//   tank_heavy_hull, tank_heavy_turret   tank 1: a wide hull with side skirts, a twin-barrel turret
//   bullet_player_heavy                  tank 1's shell: heavier, with a green tracer glow
//   bullet_enemy_shell                   an enemy cannon shell: dark steel, red tip
//   bullet_enemy_orb                     a slow violet orb that takes several hits
//   shield_bubble                        the tank's shield: a translucent ring of light
//   weapon_metal_ball                    the metal ball some tanks swing: studded dark steel
//   weapon_field                         the electric field around a tank: a ring of blue arcs
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets (again if Assets was cleared). Call after the
/// render module's RegisterArt and before the data files are loaded.
void RegisterPlayerArt();
/// The names RegisterPlayerArt adds, in the order above.
const std::vector<std::string>& PlayerArtSpriteNames();

} // namespace tf
