// The "Sandbox" scene draws a busy, colourful frame with text, headless.
#include <set>

#include "art/art_library.h"
#include "dev/sandbox_scene.h"
#include "runtime/core/scene_table.h"
#include "runtime/render/render_fixture.h"

namespace tf::test {
namespace {

// Loads the sandbox scenes into a headless renderer, steps a fixed number of frames and judges the
// result by draw counts and raw pixels. The scenes must be registered before they can be found or
// loaded by name.
TEST_F(RenderTest, SandboxShowsSpritesParticlesAMeshAndText) {
  RegisterSandboxScene();
  ASSERT_TRUE(SceneTable::Find("Sandbox"));
  EXPECT_EQ(SceneTable::Find("Sandbox")->buildIndex, -1);
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  Step(90);
  EXPECT_GT(renderer->stats().sprites, 100);
  EXPECT_GT(renderer->stats().particles, 10);
  EXPECT_GT(renderer->stats().triangles, 100);
  std::set<uint32_t> colours(renderer->frame().pixels.begin(), renderer->frame().pixels.end());
  EXPECT_GT(colours.size(), 500u);
  // The streamed message is evaluated only when the check fails, so front() is never called on an
  // empty list.
  EXPECT_TRUE(errors.empty()) << errors.front();
}

TEST_F(RenderTest, SandboxFramesAreTheSameEveryRun) {
  RegisterSandboxScene();
  ASSERT_TRUE(engine.LoadSceneNow("Sandbox"));
  Step(30);
  std::vector<uint32_t> first = renderer->frame().pixels;
  {
    Engine second(EngineConfig{.headless = true, .seed = 1});
    RenderSystem* r = second.Add(std::make_unique<RenderSystem>(540, 1080));
    ASSERT_TRUE(second.LoadSceneNow("Sandbox"));
    for (int i = 0; i < 30; ++i) second.Frame(1.0f / 60.0f);
    // The text line counts what the other engine drew; compare above it.
    size_t rows = 100 * 540;
    // Despite its name, rows counts pixels: 100 rows of 540 are 54000 entries skipped in both
    // frames. Both pictures must therefore be 540 wide and equally tall.
    EXPECT_TRUE(std::equal(first.begin() + long(rows), first.end(), r->frame().pixels.begin() + long(rows)));
  }
}

TEST_F(RenderTest, SpriteSheetSceneShowsEveryArtSprite) {
  RegisterSandboxScene();
  ASSERT_TRUE(engine.LoadSceneNow("Sprites"));
  Step();
  EXPECT_EQ(renderer->stats().sprites, int(ArtSpriteNames().size()));
}

} // namespace
} // namespace tf::test
