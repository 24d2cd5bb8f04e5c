#pragma once
// Sprites of the enemy kinds that the render module's set does not have, drawn at start-up with its
// painter (runtime/render/art/art_canvas.h) in the same top-down style (light from the upper left,
// soft shadows down-right, grey steel with red markings) and registered in Assets by name. Sprites
// face up (+y); the enemy templates turn them to face down the screen. Turret pivots sit on the
// turret ring, so a turret turns about its ring.
//
//   enemy_light_hull, enemy_light_turret     a fast scout: narrow hull, small turret, racing stripes
//   enemy_heavy_hull, enemy_heavy_turret     a slow heavy: wide armoured hull, a three-barrel turret
//   enemy_gunner_hull, enemy_gunner_turret   a gun carrier: a casemate hull, a long-barrel turret
//   enemy_kamikaze                           a wheeled bomb carrier with hazard stripes
//   enemy_helicopter, enemy_rotor            a gunship (its shadow cast far below) and its rotor disc
//   enemy_fuse_light                         the bomb's warning light (white glow: tint it)
#include <string>
#include <vector>

namespace tf {

/// Draws the sprites above and adds them to Assets (again if Assets was cleared; otherwise a later
/// call does nothing). Call before the data files are loaded.
void RegisterEnemyArt();
/// The names RegisterEnemyArt adds, in the order above.
const std::vector<std::string>& EnemyArtSpriteNames();

} // namespace tf
