// The level grounds are painted when first drawn: loading a level scene (which names the grounds
// of every stretch of the level) paints none of them, a drawn frame paints the one it shows.
#include <algorithm>
#include <memory>

#include "level_run_fixture.h"
#include "levels/art/ground_art.h"
#include "runtime/core/assets.h"
#include "runtime/render/camera.h"
#include "runtime/render/render_system.h"
#include "runtime/render/sprite_image.h"
#include "runtime/render/sprite.h"

namespace tf::test {
namespace {

std::vector<std::string> PaintedGrounds() {
  std::vector<std::string> out;
  for (const std::string& name : GroundSpriteNames()) {
    auto sprite = Assets::Find<SpriteImage>(name);
    if (sprite && !sprite->pixels.empty()) out.push_back(name);
  }
  return out;
}

TEST_F(LevelRunTest, LoadingALevelSceneLeavesItsGroundsUnpainted) {
  LevelRun run(7, dir.path());
  const std::vector<std::string> before = PaintedGrounds();
  run.Run({.level = 0}, 1);
  EXPECT_EQ(PaintedGrounds(), before) << "no picture is drawn in a run without a renderer";
  for (const std::string& name : GroundSpriteNames()) {
    auto sprite = Assets::Find<SpriteImage>(name);
    ASSERT_NE(sprite, nullptr) << name;
    EXPECT_EQ(sprite->width, 540) << name << ": the size is known before the pixels";
    EXPECT_EQ(sprite->height, 1080) << name;
    EXPECT_EQ(sprite->pixelsPerUnit, 33.75f) << name << ": the scale of the 540 x 1080 picture";
    EXPECT_TRUE(sprite->paint != nullptr || !sprite->pixels.empty()) << name;
  }
}

TEST_F(LevelRunTest, AGroundIsPaintedOnceWhenFirstDrawn) {
  RegisterLevelArt();
  // A copy of the registered ground (painted or not): painting it leaves the shared one alone.
  auto ground = std::make_shared<SpriteImage>(*Assets::Find<SpriteImage>("ground_desert"));
  ground->pixels.clear();
  ground->paint = Assets::Find<SpriteImage>("ground_desert")->paint;
  if (!ground->paint) GTEST_SKIP() << "ground_desert was painted by an earlier test and no longer has its painter";

  Engine engine(EngineConfig{.headless = true, .seed = 1});
  RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(54, 108));
  GameObject* cam = engine.CreateObject("Main Camera");
  cam->SetTag("Camera");
  cam->AddComponent<Camera>();
  auto* r = engine.CreateObject("Ground")->AddComponent<Sprite>();
  r->sprite = ground;
  EXPECT_TRUE(ground->pixels.empty());
  engine.Frame(1.0f / 60.0f);
  ASSERT_EQ(ground->pixels.size(), size_t(540 * 1080));
  EXPECT_EQ(ground->paint, nullptr) << "painted once";
  EXPECT_TRUE(std::all_of(ground->pixels.begin(), ground->pixels.end(), [](uint32_t p) { return p >> 24 == 255; }));
  EXPECT_NE(renderer->frame().At(27, 54), 0xFF000000u) << "the ground shows in the picture";

  // Painting again (a fresh copy) gives the same picture.
  SpriteImage again = *Assets::Find<SpriteImage>("ground_desert");
  again.pixels.clear();
  again.paint = Assets::Find<SpriteImage>("ground_desert")->paint;
  if (again.paint) {
    EXPECT_EQ(again.Painted().pixels, ground->pixels);
  }
}

// At the game's picture size the ground is drawn one picture pixel per frame pixel, wherever the
// scrolling puts it and mirrored or not: every frame row is one of the picture's rows, unchanged.
TEST_F(LevelRunTest, TheGroundShowsItsOwnPixelsInTheGamesPicture) {
  RegisterLevelArt();
  auto ground = Assets::Find<SpriteImage>("ground_meadow_river");
  ASSERT_NE(ground, nullptr);
  const SpriteImage& painted = ground->Painted();
  for (bool flipY : {false, true}) {
    Engine engine(EngineConfig{.headless = true, .seed = 1});
    RenderSystem* renderer = engine.Add(std::make_unique<RenderSystem>(540, 1080));
    GameObject* cam = engine.CreateObject("Main Camera");
    cam->SetTag("Camera");
    cam->AddComponent<Camera>();
    GameObject* g = engine.CreateObject("Ground");
    g->transform().SetPosition({0, 3.37f, 0});  // 113.7 frame pixels up
    auto* r = g->AddComponent<Sprite>();
    r->sprite = ground;
    r->flipY = flipY;
    engine.Frame(1.0f / 60.0f);
    const Image& frame = renderer->frame();
    // Frame row y shows the picture's row y + 114 (flipped: counted from the bottom).
    for (int y = 0; y < 1080 - 114; ++y) {
      const int row = flipY ? 1079 - (y + 114) : y + 114;
      const uint32_t* source = painted.pixels.data() + size_t(row) * 540;
      ASSERT_TRUE(std::equal(source, source + 540, frame.Row(y))) << "frame row " << y << (flipY ? " (mirrored)" : "");
    }
  }
}

} // namespace
} // namespace tf::test
