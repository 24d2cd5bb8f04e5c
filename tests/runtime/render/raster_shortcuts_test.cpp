// The renderer's shortcuts (unscaled rows straight from the source, the clear put off under an
// opaque ground) draw the same pictures as the general path, pixel for pixel, on fixed frames.
#include <cmath>
#include <vector>

#include "render_fixture.h"
#include "runtime/render/deferred_clear.h"
#include "runtime/render/mesh.h"
#include "runtime/render/raster.h"

namespace tf::test {
namespace {

// One sprite pixel per frame pixel: the picture shows 32 units in 1080 pixels.
constexpr float kUnscaledPpu = 1080.0f / 32.0f;

// Straight colours that differ from pixel to pixel, so that a sample one pixel off shows.
std::shared_ptr<const SpriteImage> Pattern(int size, float alpha, float ppu, uint32_t seed) {
  std::vector<Color> pixels(size_t(size) * size_t(size));
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      seed = seed * 1664525u + 1013904223u;
      float a = alpha < 1 && (x + y) % 3 == 0 ? 0.0f : alpha;
      pixels[size_t(y) * size_t(size) + size_t(x)] =
          Color(float(x) / float(size), float(y) / float(size), float(seed >> 24) / 255.0f, a);
    }
  return SpriteImage::FromColors("pattern", size, size, pixels, ppu);
}

// Runs `draw` with the shortcuts off and on and returns both pictures.
template <class Draw> std::pair<std::vector<uint32_t>, std::vector<uint32_t>> BothWays(Draw draw) {
  SetRasterShortcuts(false);
  std::vector<uint32_t> reference = draw();
  SetRasterShortcuts(true);
  return {reference, draw()};
}

size_t FirstDifference(const std::vector<uint32_t>& a, const std::vector<uint32_t>& b) {
  for (size_t i = 0; i < a.size() && i < b.size(); ++i)
    if (a[i] != b[i]) return i;
  return a.size() == b.size() ? a.size() : std::min(a.size(), b.size());
}

struct RowCase {
  const char* what;
  float alpha;  // of the source: 1 is opaque (a copy when untinted)
  Color tint;
  BlendMode mode;
  float tx, ty;  // placement in frame pixels
};

class UnscaledRows : public ::testing::TestWithParam<RowCase> {};

TEST_P(UnscaledRows, MatchTheGeneralPath) {
  const RowCase& c = GetParam();
  auto sprite = Pattern(70, c.alpha, 64, 5);
  PixelView view{sprite->pixels.data(), sprite->width, sprite->height, 0, c.alpha >= 1};
  auto [reference, fast] = BothWays([&] {
    Image frame(96, 80, 0xFF203040u);
    DrawImage(frame, view, Affine2{1, 0, 0, 1, c.tx, c.ty}, Tint::From(c.tint), c.mode);
    return frame.pixels;
  });
  EXPECT_EQ(FirstDifference(reference, fast), reference.size()) << c.what;
  EXPECT_NE(reference, Image(96, 80, 0xFF203040u).pixels) << c.what << ": nothing was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, UnscaledRows,
    ::testing::Values(RowCase{"opaque copy at whole pixels", 1, Color::White(), BlendMode::Normal, 10, 5},
                      RowCase{"opaque copy at fractions, clipped left and top", 1, Color::White(), BlendMode::Normal, -20.3f, -7.6f},
                      RowCase{"opaque copy clipped right and bottom", 1, Color::White(), BlendMode::Normal, 50.5f, 40.49f},
                      RowCase{"translucent over", 0.6f, Color::White(), BlendMode::Normal, 3.25f, 2},
                      RowCase{"tinted over", 1, Color(1, 0.5f, 0.25f, 0.8f), BlendMode::Normal, 7, 9.5f},
                      RowCase{"additive", 0.7f, Color::White(), BlendMode::Additive, -4, 12},
                      RowCase{"tinted additive", 1, Color(0.3f, 1, 0.6f, 0.5f), BlendMode::Additive, 30.75f, -3}));

// Scaled and turned sprites: their source pixels are walked and blended in one pass with the
// shortcuts on, gathered first and then blended without them.
struct SampledCase {
  const char* what;
  float degrees, scale;
  float alpha;
  Color tint;
  BlendMode mode;
};

class SampledRows : public ::testing::TestWithParam<SampledCase> {};

TEST_P(SampledRows, MatchTheGeneralPath) {
  const SampledCase& c = GetParam();
  auto sprite = Pattern(61, c.alpha, 64, 11);
  PixelView view{sprite->pixels.data(), sprite->width, sprite->height, 0, c.alpha >= 1};
  const float r = c.degrees * kDegToRad, k = c.scale;
  const Affine2 toFrame{std::cos(r) * k, std::sin(r) * k, -std::sin(r) * k, std::cos(r) * k, 30.3f, 4.7f};
  auto [reference, fast] = BothWays([&] {
    Image frame(120, 110, 0xFF203040u);
    DrawImage(frame, view, toFrame, Tint::From(c.tint), c.mode);
    return frame.pixels;
  });
  EXPECT_EQ(FirstDifference(reference, fast), reference.size()) << c.what;
  EXPECT_NE(reference, Image(120, 110, 0xFF203040u).pixels) << c.what << ": nothing was drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SampledRows,
    ::testing::Values(SampledCase{"scaled down, translucent over", 0, 0.7f, 0.6f, Color::White(), BlendMode::Normal},
                      SampledCase{"scaled up, tinted over", 0, 1.6f, 1, Color(1, 0.5f, 0.25f, 0.8f), BlendMode::Normal},
                      SampledCase{"turned, translucent over", 23, 1, 0.6f, Color::White(), BlendMode::Normal},
                      SampledCase{"turned and scaled, tinted over", -131, 0.8f, 0.9f, Color(0.3f, 1, 0.6f, 0.5f), BlendMode::Normal},
                      SampledCase{"turned, additive", 67, 1.2f, 0.7f, Color::White(), BlendMode::Additive},
                      SampledCase{"scaled, tinted additive", 0, 0.55f, 1, Color(0.3f, 1, 0.6f, 0.5f), BlendMode::Additive},
                      SampledCase{"turned, opaque copy", 200, 0.9f, 1, Color::White(), BlendMode::Normal}));

// Fixed frames through the whole renderer: the put-off clear and the straight rows together.
struct FrameCase {
  const char* what;
  bool fullGround;     // opaque unscaled tiles cover the picture
  bool gaps;           // the tiles leave gaps the background shows through
  bool scaledGround;   // the tiles are resampled and some turned (no straight rows)
  bool blendFirst;     // a translucent sprite is drawn before the ground
  bool mesh;           // a mesh over the ground
};

class ShortcutFrames : public RenderTest, public ::testing::WithParamInterface<FrameCase> {};

TEST_P(ShortcutFrames, MatchTheGeneralPath) {
  const FrameCase& c = GetParam();
  camera->backgroundColor = Color(0.2f, 0.4f, 0.7f, 1);
  auto tile = c.scaledGround ? Pattern(64, 1, 64, 9) : Pattern(54, 1, kUnscaledPpu, 9);
  if (c.fullGround || c.gaps) {
    float step = c.gaps ? 2.0f : 1.6f;  // the unscaled tile is 1.6 units wide
    for (float y = -16.9f; y < 17; y += step)
      for (float x = -8.7f; x < 9; x += step) {
        Sprite* r = SpriteAt(tile, {x, y, 0}, "tile");
        r->sortingLayer = "Ground";
        if (c.scaledGround && int(std::floor(x + y)) % 3 == 0) r->transform().SetRotation(Quat::FromZ(17));
      }
  }
  if (c.blendFirst) {
    Sprite* r = SpriteAt(Pattern(40, 0.5f, kUnscaledPpu, 3), {0.3f, 0.2f, 0}, "under");
    r->sortingLayer = "Background";
  }
  Sprite* glass = SpriteAt(Pattern(80, 0.6f, kUnscaledPpu, 4), {-2.1f, 3.3f, 0}, "glass");
  glass->sortingLayer = "Units";
  Sprite* glow = SpriteAt(Pattern(60, 0.8f, kUnscaledPpu, 6), {1.5f, -4, 0}, "glow");
  glow->sortingLayer = "Effects";
  glow->additive = true;
  Sprite* tinted = SpriteAt(Pattern(50, 1, kUnscaledPpu, 8), {3, 6, 0}, "tinted");
  tinted->sortingLayer = "Units";
  tinted->color = Color(1, 0.6f, 0.6f, 0.9f);
  if (c.mesh) {
    GameObject* water = engine.CreateObject("water");
    water->transform().SetPosition({0, -9, 0});
    water->AddComponent<MeshShape>()->sharedMesh = MakeGridMesh(10, 4, 6, 3);
    auto* m = water->AddComponent<MeshDrawer>();
    m->sortingLayer = "Ground";
    m->sortingOrder = 1;
    auto material = std::make_shared<Material>();
    material->color = Color(0.3f, 0.5f, 0.9f, 0.7f);
    m->sharedMaterial = material;
  }
  auto [reference, fast] = BothWays([&] {
    Step();
    return renderer->frame().pixels;
  });
  EXPECT_EQ(FirstDifference(reference, fast), reference.size()) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ShortcutFrames,
    ::testing::Values(FrameCase{"ground covers the picture", true, false, false, false, false},
                      FrameCase{"ground with gaps", false, true, false, false, false},
                      FrameCase{"resampled and turned ground", true, false, true, false, false},
                      FrameCase{"a blend before the ground", true, false, false, true, false},
                      FrameCase{"a mesh over the ground", true, false, false, false, true},
                      FrameCase{"no ground at all", false, false, false, false, false}));

// The put-off clear fills exactly the pixels no copy noted, at every word edge of its mask.
TEST(DeferredClear, FillsWhatNoCopyCovered) {
  struct Span {
    int y, x0, x1;
  };
  const std::vector<Span> spans = {{0, 0, 70}, {1, 31, 33}, {1, 64, 65}, {2, 5, 5}, {3, -4, 200},
                                   {4, 32, 64}, {4, 10, 40}, {5, 69, 90}, {-1, 0, 10}, {6, 0, 1}};
  const uint32_t drawn = 0xFF112233u, background = 0xFF445566u;
  Image frame(70, 7, drawn);  // what the copies left behind, everywhere
  DeferredClear clear;
  clear.Begin(frame, background);
  for (const Span& s : spans) clear.Covered(s.y, s.x0, s.x1);
  clear.Finish(frame);
  EXPECT_FALSE(clear.pending());
  for (int y = 0; y < frame.height; ++y)
    for (int x = 0; x < frame.width; ++x) {
      bool covered = false;
      for (const Span& s : spans) covered |= s.y == y && x >= s.x0 && x < s.x1;
      EXPECT_EQ(frame.At(x, y), covered ? drawn : background) << "pixel " << x << ", " << y;
    }
}

} // namespace
} // namespace tf::test
