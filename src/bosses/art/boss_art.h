#pragma once
// Sprites of the bosses, drawn at start-up in the enemies' style (grey steel with red markings,
// light from the upper left, soft shadows down-right) and registered in Assets by name. Bodies face
// up (+y); the boss templates turn them to face down the screen.
//
// Limb pieces are drawn along their up axis with the pivot on the joint at the bottom, so that an
// unrotated joint holds its bone pointing up and the solver turns it from there. A limb piece is
// `LimbLength()` units from its pivot joint to the joint at its top.
//
//   boss_crawler_hull, boss_crawler_turret   the walking fortress of stage 1: a six-sided hull on
//                                            four legs, a twin-cannon turret
//   boss_twin_body, boss_twin_core           a twin's hover body with its beam emitter
//   boss_scorpion_hull                       the stage-5 walker: a long armoured hull with a tail
//   boss_colossus_hull, boss_colossus_turret the stage-7 siege machine and its triple turret
//   boss_limb_upper, boss_limb_lower         hydraulic limb bones (thigh / upper arm, shin / forearm)
//   boss_foot, boss_claw, boss_gun_hand      ends of legs and arms
//   boss_tail_segment, boss_stinger          the scorpion's tail
//   boss_laser_beam, boss_laser_train        the big laser's beam (stretched along y) and its bright run
#include <string>
#include <vector>

namespace tf {

/// Units from a limb piece's pivot joint to its top joint (all limb pieces share it; scale the
/// joint object for longer bones).
inline constexpr float kBossLimbLength = 1.25f;

/// Adds the sprites above to Assets, each drawn on its first use (names already there are kept).
void RegisterBossArt();
const std::vector<std::string>& BossArtSpriteNames();

} // namespace tf
