// A level paints the pictures it shows and no others: drawing the first seconds of level 0
// paints its ground, not the other grounds its scene names, nor the castle every level's
// template library names.
#include <algorithm>
#include <memory>

#include "level_run_fixture.h"
#include "enemies/art/castle_art.h"
#include "levels/art/ground_art.h"
#include "runtime/core/assets.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_image.h"

namespace tf::test {
namespace {

std::vector<std::string> Painted(const std::vector<std::string>& names) {
  std::vector<std::string> out;
  for (const std::string& name : names)
    if (auto sprite = Assets::Find<SpriteImage>(name); sprite && !sprite->pixels.empty()) out.push_back(name);
  return out;
}

TEST_F(LevelRunTest, ALevelPaintsOnlyThePicturesItShows) {
  Assets::Clear();  // every picture registered afresh, none painted by an earlier run
  LevelRun run(7, dir.path());
  run.engine().Add(std::make_unique<RenderSystem>(540, 1080));
  run.Run({.level = 0}, 120);
  EXPECT_EQ(Painted(CastleArtSpriteNames()), std::vector<std::string>{});
  const std::vector<std::string> grounds = Painted(GroundSpriteNames());
  EXPECT_GE(grounds.size(), 1u) << "the ground shown is painted";
  EXPECT_LE(grounds.size(), 2u) << "two grounds at most are on screen in the first seconds";
  EXPECT_TRUE(errors.empty()) << errors.front();
}

} // namespace
} // namespace tf::test
