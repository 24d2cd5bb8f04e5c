// The GPU draw path draws what the software rasterizer draws, one kind of drawing at a time
// (turned and tinted sprites, additive effects, upright squares, meshes with repeating textures, the canvas and
// text), on a GL pipeline where the machine offers one and always on SDL's software renderer;
// and its texture atlas keeps pictures right when it fills up or a sprite gets new pixels.
#include <functional>

#include "render_fixture.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/render/mesh.h"
#include "runtime/render/particles.h"
#include "support/gpu_compare.h"

namespace tf::test {
namespace {

// Records canvas commands every frame, as the UI toolkit does.
class CanvasScript final : public Component {
  TF_COMPONENT(CanvasScript)
public:
  std::function<void(CanvasDraw&)> draw;
  void LateUpdate() override {
    if (CanvasDraw* canvas = CanvasDraw::Current(); canvas && draw) draw(*canvas);
  }
};
TF_REGISTER_COMPONENT(CanvasScript)

// Straight colours in gradients across the picture with a checker of 8-texel blocks: a picture
// drawn shifted, mirrored or from the wrong texels shows, while one texel off on a tie (a pixel
// centre exactly on a texel edge, rounded either way) stays a small difference.
std::shared_ptr<const SpriteImage> Pattern(int width, int height, float alpha, uint32_t seed, float ppu = 64) {
  std::vector<Color> pixels(size_t(width) * size_t(height));
  const float blue = float((seed * 2654435761u) >> 24) / 255.0f * 0.7f;
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      float block = (x / 8 + y / 8) % 2 ? 0.12f : 0.0f;
      pixels[size_t(y) * size_t(width) + size_t(x)] =
          Color(0.8f * float(x) / float(width) + block, 0.8f * float(y) / float(height) + block, blue + block, alpha);
    }
  return SpriteImage::FromColors("pattern", width, height, pixels, ppu);
}

class GpuPath;
struct PathCase {
  const char* name;  // of the test
  const char* what;
  std::function<void(GpuPath&)> build;
};

class GpuPath : public RenderTest, public ::testing::WithParamInterface<PathCase> {
public:
  using RenderTest::engine;
  using RenderTest::SpriteAt;
  using RenderTest::camera;

  void CompareOn(TestGpu& gpu, const char* driver, double meanLimit, double farLimit) {
    auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
    KeepPictures(std::string(GetParam().what).substr(0, 24) + "-" + driver, software, accelerated);
    PictureDifference d = Compare(software, accelerated);
    ASSERT_TRUE(d.sameSize);
    EXPECT_LT(d.mean, meanLimit) << GetParam().what;
    EXPECT_LT(d.farShare, farLimit) << GetParam().what;
    EXPECT_NE(software.pixels, Image(540, 1080, 0xFF000000u).pixels) << GetParam().what << ": nothing was drawn";
  }
};

TEST_P(GpuPath, MatchesTheSoftwarePictureOnGl) {
  OffscreenGpu gpu(540, 1080);
  if (!gpu.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  GetParam().build(*this);
  Step(20);
  CompareOn(gpu, "gl", 0.75, 0.003);
}

TEST_P(GpuPath, MatchesTheSoftwarePictureOnSdlGl) {
  OffscreenSdlGpu gpu(540, 1080);
  if (!gpu.frame()) GTEST_SKIP() << "no accelerated offscreen renderer here: " << SDL_GetError();
  GetParam().build(*this);
  Step(20);
  CompareOn(gpu, "sdl-gl", 0.75, 0.003);
}

TEST_P(GpuPath, MatchesTheSoftwarePictureOnSdlSoftware) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  GetParam().build(*this);
  Step(20);
  CompareOn(gpu, "sdl-software", 4.0, 0.03);
}

const PathCase kCases[] = {
    {"Sprites", "turned, scaled, mirrored and tinted sprites",
     [](GpuPath& t) {
       for (int i = 0; i < 12; ++i) {
         Sprite* r = t.SpriteAt(Pattern(48 + 7 * i, 40 + 5 * i, i % 3 ? 1.0f : 0.6f, uint32_t(i)),
                                        {-6.0f + float(i % 4) * 4, -12.0f + float(i / 4) * 8, 0});
         r->transform().SetRotation(Quat::FromZ(float(i) * 29));
         r->transform().SetLocalScale({0.6f + 0.3f * float(i % 5), 1.4f - 0.2f * float(i % 3), 1});
         r->flipX = i % 2 == 1;
         if (i % 4 == 0) r->color = Color(1, 0.4f, 0.7f, 0.8f);
       }
     }},
    {"Additive", "additive sprites and particles over a ground",
     [](GpuPath& t) {
       t.SpriteAt(Pattern(270, 540, 1, 3, 16.875f), {0, 0, 5});  // opaque, about twice its size
       for (int i = 0; i < 6; ++i) {
         Sprite* r = t.SpriteAt(Pattern(64, 64, 0.7f, uint32_t(10 + i)), {-5.0f + float(i) * 2, 4, 0});
         r->additive = true;
         r->color = Color(1, 0.8f, 0.3f, 0.9f);
       }
       GameObject* fx = t.engine.CreateObject("sparks");
       fx->transform().SetPosition({0, -6, 0});
       auto* p = fx->AddComponent<Particles>();
       p->sprite = Pattern(32, 32, 0.8f, 77);
       p->additive = true;
       p->rateOverTime = 200;
       p->lifetime = 1;
       p->startSpeed = 4;
       p->shapeAngle = 360;
       p->startSize = 0.8f;
       p->colorOverLifetime = {Color(1, 1, 1, 1), Color(1, 0.5f, 0.2f, 0.2f)};
     }},
    {"UprightSquares", "upright square sprites inside the picture and across its edges and corners",
     [](GpuPath& t) {
       // Drawn whole inside, the GL device draws these as one square each; across an edge (their
       // centres just outside), as quads, which the edge cuts.
       const float h = t.camera->halfViewHeight, w = h * 0.5f;
       const Vec3 at[] = {{-w - 0.2f, 0, 0}, {w + 0.2f, 3, 0}, {1, h + 0.2f, 0}, {-1, -h - 0.2f, 0},
                          {w + 0.1f, h + 0.1f, 0}, {-2, 2, 0}, {2.3f, -2.1f, 0}, {0.01f, 6, 0}};
       for (int i = 0; i < 8; ++i) {
         const int side = i < 5 ? 128 : 64;  // about 67 and 34 pixels
         Sprite* r = t.SpriteAt(Pattern(side, side, i % 2 ? 1.0f : 0.7f, uint32_t(30 + i)), at[i]);
         if (i % 3 == 0) r->color = Color(0.6f, 1, 0.8f, 0.9f);
         r->additive = i == 7;
       }
     }},
    {"Meshes", "a lit mesh with a texture repeating several times per triangle, and one of vertex colours",
     [](GpuPath& t) {
       GameObject* water = t.engine.CreateObject("water");
       water->transform().SetPosition({0, 6, 0});
       auto* filter = water->AddComponent<MeshShape>();
       filter->sharedMesh = MakeGridMesh(12, 8, 4, 3);
       for (Vec2& uv : filter->sharedMesh->uv) uv = {uv.x * 7 - 2.3f, uv.y * 3 + 0.4f};
       auto material = std::make_shared<Material>();
       material->texture = Pattern(20, 20, 1, 5);
       water->AddComponent<MeshDrawer>()->sharedMaterial = material;
       GameObject* glow = t.engine.CreateObject("glow");
       // Off the pixel centres: the software path draws a pixel whose centre lies exactly on an edge
       // two triangles share for both of them, a GPU for one.
       glow->transform().SetPosition({0.013f, -6.013f, 0});
       auto* mesh = glow->AddComponent<MeshShape>();
       mesh->sharedMesh = MakeGridMesh(10, 6, 3, 3);
       mesh->sharedMesh->colors = {Color(1, 0, 0, 1),   Color(0, 1, 0, 0.5f), Color(0, 0, 1, 1),
                                   Color(1, 1, 0, 0.2f), Color(1, 1, 1, 1),    Color(0, 1, 1, 0.7f),
                                   Color(1, 0, 1, 1),   Color(0.5f, 0.5f, 0.5f, 1), Color(0, 0, 0, 0.5f)};
       auto additive = std::make_shared<Material>();
       additive->additive = true;
       additive->lit = false;
       glow->AddComponent<MeshDrawer>()->sharedMaterial = additive;
     }},
    {"Canvas", "the canvas: fills, stretched and tinted images, text",
     [](GpuPath& t) {
       t.camera->backgroundColor = Color(0.2f, 0.3f, 0.25f, 1);
       auto icon = Pattern(90, 60, 0.9f, 9);
       t.engine.CreateObject("ui")->AddComponent<CanvasScript>()->draw = [icon](CanvasDraw& c) {
         c.FillRect({40, 1500, 1000, 500}, Color(0, 0, 0, 0.5f));
         c.FillRect({100.4f, 1550.6f, 301.2f, 99.5f}, Color(1, 0.8f, 0.1f, 1));
         for (int i = 0; i < 4; ++i)
           c.DrawSprite({60.0f + float(i) * 250, 300, 90.0f + float(i) * 40, 200}, icon, Color(1, 1, 1, 0.3f + 0.2f * float(i)));
         c.DrawText("Treadfire 1234", {40, 1000, 1000, 200}, TextStyle{.size = 96, .align = TextAlign::Center});
         c.DrawText("a long line of smaller text that wraps at the box", {100, 700, 600, 260},
                    TextStyle{.size = 40, .color = Color(0.9f, 0.9f, 1, 0.8f), .wrap = true});
       };
     }},
};

INSTANTIATE_TEST_SUITE_P(Cases, GpuPath, ::testing::ValuesIn(kCases), [](const auto& info) { return std::string(info.param.name); });

// More distinct pictures in one frame than the atlas holds: it is emptied and refilled mid-frame,
// and everything queued before still shows what it showed.
TEST_F(RenderTest, GpuAtlasRefilledMidFrameKeepsThePicture) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  for (int i = 0; i < 130; ++i) {
    // Each 256 pixels on screen (as large as the atlas takes): 16 fill it at first, 32 more once
    // it has grown, 64 at its largest; 130 need it refilled within the frame.
    Sprite* r = SpriteAt(Pattern(256, 256, 1, uint32_t(100 + i), 1080.0f / 32.0f), {-4.0f + float(i % 3) * 4, -12.0f + float(i / 3) * 0.55f, 0});
    r->sortingOrder = i;
  }
  Step(2);
  auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
  KeepPictures("atlas-refilled", software, accelerated);
  EXPECT_GT(gpu.frame()->atlasStats().grown, 0) << "the atlas never grew";
  EXPECT_GT(gpu.frame()->atlasStats().resets, 0) << "the atlas never filled up";
  PictureDifference d = Compare(software, accelerated);
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.farShare, 0.03);
}

// The window resized: the picture texture follows the frame's new size, and draws the same.
TEST_F(RenderTest, GpuPictureFollowsTheFrameSize) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  SpriteAt(Pattern(128, 128, 1, 4), {0, 0, 0})->transform().SetRotation(Quat::FromZ(30));
  Step();
  auto before = gpu.DrawBothWays(engine, *renderer);
  EXPECT_EQ(before.second.width, 540);
  renderer->Resize(300, 600);
  auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
  EXPECT_EQ(accelerated.width, 300);
  EXPECT_EQ(accelerated.height, 600);
  PictureDifference d = Compare(software, accelerated);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.mean, 4.0);
  EXPECT_LT(d.farShare, 0.03);
}

// A sprite given other pixels (assigned anew) is uploaded again, not drawn from the old texels.
TEST_F(RenderTest, GpuDrawsASpritesNewPixelsAfterItIsAssignedAnew) {
  SoftwareGpu gpu(540, 1080);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  auto sprite = std::const_pointer_cast<SpriteImage>(Solid(Color(1, 0, 0, 1), 64));
  SpriteAt(sprite, {0, 0, 0});
  renderer->UseGpu(gpu.frame());
  Step();
  EXPECT_TRUE(Near(StraightColor(renderer->Picture().At(270, 540)), Color(1, 0, 0, 1)));
  *sprite = *Solid(Color(0, 0, 1, 1), 64);
  Step();
  EXPECT_TRUE(Near(StraightColor(renderer->Picture().At(270, 540)), Color(0, 0, 1, 1)));
  renderer->UseGpu(nullptr);
}

// Drawn straight into a window larger than the picture (no picture texture): the picture lands on
// the letterbox area, draws what the software path draws, reads back until it is shown, and the
// bars beside it are black; asked for the picture texture again, the next frame goes there.
class GpuWindowTest : public RenderTest {
protected:
  void DrawsIntoALetterboxedWindow(TestGpu& gpu, double meanLimit, double farLimit);
};

void GpuWindowTest::DrawsIntoALetterboxedWindow(TestGpu& gpu, double meanLimit, double farLimit) {
  GpuFrame& frame = *gpu.frame();
  camera->backgroundColor = Color(0.2f, 0.5f, 0.3f, 1);
  SpriteAt(Pattern(128, 128, 0.8f, 9), {2, 3, 0})->transform().SetRotation(Quat::FromZ(30));
  SpriteAt(Pattern(64, 96, 1, 5), {-3, -5, 0})->additive = true;
  Step();
  frame.DrawIntoWindow(30, 10, 540, 1080);
  auto [software, accelerated] = gpu.DrawBothWays(engine, *renderer);
  KeepPictures("into-window", software, accelerated);
  EXPECT_TRUE(frame.drawingIntoWindow());
  PictureDifference d = Compare(software, accelerated);
  ASSERT_TRUE(d.sameSize);
  EXPECT_LT(d.mean, meanLimit);
  EXPECT_LT(d.farShare, farLimit);

  Image window;
  ASSERT_TRUE(gpu.device()->ReadWindow(window)) << SDL_GetError();
  ASSERT_EQ(window.width, 600);
  ASSERT_EQ(window.height, 1100);
  for (auto [x, y] : {std::pair{5, 500}, {595, 500}, {300, 4}, {300, 1095}})
    EXPECT_EQ(window.At(x, y) & 0xFFFFFFu, 0u) << "the bar at " << x << ", " << y;
  EXPECT_EQ(window.At(30 + 100, 10 + 900), accelerated.At(100, 900)) << "the picture is not at the letterbox";

  frame.DrawIntoPicture();
  auto again = gpu.DrawBothWays(engine, *renderer);
  EXPECT_FALSE(frame.drawingIntoWindow());
  EXPECT_TRUE(frame.hasPicture());
  EXPECT_LT(Compare(again.first, again.second).mean, meanLimit);
}

TEST_F(GpuWindowTest, DrawsIntoALetterboxedWindowOnSdlSoftware) {
  SoftwareGpu gpu(600, 1100);
  ASSERT_NE(gpu.frame(), nullptr) << SDL_GetError();
  DrawsIntoALetterboxedWindow(gpu, 4.0, 0.03);
}

TEST_F(GpuWindowTest, DrawsIntoALetterboxedWindowOnGl) {
  OffscreenGpu gpu(600, 1100);
  if (!gpu.frame()) GTEST_SKIP() << "no GL context here: " << SDL_GetError();
  DrawsIntoALetterboxedWindow(gpu, 0.75, 0.003);
}

TEST_F(GpuWindowTest, DrawsIntoALetterboxedWindowOnSdlGl) {
  OffscreenSdlGpu gpu(600, 1100);
  if (!gpu.frame()) GTEST_SKIP() << "no accelerated renderer here";
  DrawsIntoALetterboxedWindow(gpu, 0.75, 0.003);
}

} // namespace
} // namespace tf::test
