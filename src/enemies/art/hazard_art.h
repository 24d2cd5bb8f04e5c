#pragma once
// Sprites of the hazards and special projectiles, drawn at start-up in the enemy side's style
// (grey steel, red markings, light from the upper left) and registered in Assets by name. Sprites
// face up (+y).
//
//   hazard_mine                  a flat anti-tank mine with a red pressure plate
//   hazard_tower_base            a gun tower's concrete emplacement, seen from above
//   hazard_tower_gun             its twin rocket launcher (pivot on the mount)
//   hazard_tower_wreck           the emplacement burnt out, launcher gone
//   hazard_mark                  a barrage's warning mark: a target cross in white (tint it)
//   hazard_rocket                a small rocket with its flame, for barrages and towers
//   hazard_drum                  an explodable fuel drum with hazard paint
//   hazard_missile               the player's homing missile (olive, with fins)
//   hazard_bomb                  the bomb attack's big bomb
//   hazard_rain_spot             a rain puddle, pale blue (faded by the rain)
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets (again if Assets was cleared).
void RegisterHazardArt();
/// The names RegisterHazardArt adds, in the order above.
const std::vector<std::string>& HazardArtSpriteNames();

} // namespace tf
