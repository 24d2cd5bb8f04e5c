#pragma once
// The ground pictures of the ordinary levels, composed at start-up from the renderer's seamless
// ground tiles ("tile_grass", "tile_road", "tile_water"): one sprite per ground kind, 16 units wide
// (the play field) and 32 high, so that two of them stacked always cover the screen while they
// scroll. Every picture joins seamlessly with itself and with its vertical mirror image (the
// scrolling ground mirrors every other tile).
//
//   ground_meadow_road     green meadow, a dirt road up the middle
//   ground_meadow_river    the same road crossing a river on a ford
//   ground_dry_road        sun-dried grass, the road, scattered craters
//   ground_desert          sand with wind ripples and a sandy track
//   ground_snow_road       snow over the meadow, the road, frozen puddles
//   ground_scorched        burnt earth, craters and a broken road
//   ground_autumn_road     russet autumn fields with fallen leaves, the road
//   ground_autumn_river    the same with a river across (a water surface waves over it)
//   ground_industrial      an industrial yard of concrete slabs and oil stains
//   ground_industrial_canal  the yard with a canal across
//   ground_volcanic        dark volcanic rock with glowing lava cracks, craters
#include <string>
#include <vector>

namespace tf {

/// Makes every ground picture and adds it to Assets (once; later calls do nothing while they are
/// there). Needs the renderer's art (RegisterArt) first.
void RegisterGroundArt();
const std::vector<std::string>& GroundSpriteNames();

} // namespace tf
