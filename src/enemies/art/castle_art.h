#pragma once
// Sprites of the boss stages' castle, drawn at start-up in the enemies' style (grey stone and steel
// with red markings, light from the upper left) and registered in Assets by name:
//
//   castle_fortress    the whole fortress seen from above: curtain walls with battlements, four
//                      round corner towers, a keep with a red roof, the gate facing down the screen
//   castle_ruins       the same ground plan after the fall: broken walls, rubble, scorch marks
//   castle_gun_pit     the sandbagged pit of a castle gun (the gun's turret sits on it)
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets (again if Assets was cleared; otherwise a later
/// call does nothing).
void RegisterCastleArt();
const std::vector<std::string>& CastleArtSpriteNames();

} // namespace tf
