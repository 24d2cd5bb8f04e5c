#pragma once
// Sprites of the menus, drawn at start-up and registered in Assets by name:
//
//   menu_grass    a meadow seen from above in light, nearly colourless tones, so that the main
//                 menu's styles recolour it (the sprite's colour multiplies it) to lush green,
//                 dry yellow or snowy white; 4 x 4 units, tiles seamlessly
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets (again if Assets was cleared; otherwise a later
/// call does nothing).
void RegisterMenuArt();
const std::vector<std::string>& MenuArtSpriteNames();

} // namespace tf
