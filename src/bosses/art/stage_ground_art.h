#pragma once
// The pictures of the four boss stages: one picture each, 16 units wide (the play field) and 92
// high, that slides down under the fight and ends on the castle's plaza. Its pivot sits 16 units
// above its bottom edge, so a picture placed at y = 0 fills the screen; the castle stands on the
// plaza, 65.5 units above the pivot.
//
//   stage_ground_1   a scarred steppe: trenches, craters and tank traps along the approach road
//   stage_ground_3   desert: wind ripples, rocks and a sandy track
//   stage_ground_5   snowfield: drifts, frozen ponds with blue ice
//   stage_ground_7   scorched lava field: ash, glowing cracks, steel plates
//
// Drawn on first use (a stage names its picture), not at start-up.
#include <string>
#include <vector>

namespace tf {

/// Units from the picture's bottom edge to its pivot, and to the castle's centre.
inline constexpr float kStageGroundPivot = 16;
inline constexpr float kStageCastleHeight = 65.5f;

void RegisterStageGroundArt();
const std::vector<std::string>& StageGroundSpriteNames();

} // namespace tf
