#include "levels/art/ground_art.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "runtime/core/assets.h"
#include "runtime/core/log.h"
#include "runtime/core/parallel_for.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {

constexpr float kUnitsWide = 16, kUnitsHigh = 32;
// The scale of the game's 540 x 1080 picture (32 units high): the ground is drawn one picture
// pixel per frame pixel, so its rows are straight copies with no resampled copy in between.
constexpr float kPixelsPerUnit = 1080.0f / kUnitsHigh;
constexpr int kWidth = int(kUnitsWide * kPixelsPerUnit), kHeight = int(kUnitsHigh * kPixelsPerUnit);
static_assert(kWidth == 540 && kHeight == 1080, "the ground fills the picture exactly");
constexpr float kGrassBrightness = 0.42f;  // about the mean brightness of tile_grass

struct Rgba {
  float r, g, b, a;
};

Rgba Unpack(uint32_t argb) {
  float a = float(argb >> 24) / 255.0f;
  auto ch = [&](int shift) { return a > 0 ? float((argb >> shift) & 0xFF) / 255.0f / a : 0.0f; };
  return {ch(16), ch(8), ch(0), a};
}

/// std::lround(v * 255) for v in 0..1, without the library call (the grounds pack hundreds of
/// thousands of pixels): the fraction f - trunc(f) is exact, so the result is the same.
uint32_t Byte(float v) {
  const float f = std::clamp(v, 0.0f, 1.0f) * 255.0f;
  const uint32_t whole = uint32_t(f);
  return whole + (f - float(whole) >= 0.5f ? 1u : 0u);
}

uint32_t Pack(Rgba c) {
  float a = std::clamp(c.a, 0.0f, 1.0f);
  return Byte(a) << 24 | Byte(c.r * a) << 16 | Byte(c.g * a) << 8 | Byte(c.b * a);
}

Rgba Mix(Rgba x, Rgba y, float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t, 1};
}

Rgba Scale(Rgba c, float f) { return {c.r * f, c.g * f, c.b * f, c.a}; }

/// A seamless tile sampled at a world point (units; the tiles repeat every 2 units). The tile is
/// unpacked once (the grounds sample it hundreds of thousands of times) and halved by a 2 x 2 box
/// filter, so that the ground, which has about half the tile's pixels per unit, samples a picture
/// of about its own scale; samples are bilinear, wrapping around the tile's edges.
class TileSampler {
public:
  explicit TileSampler(const std::shared_ptr<const SpriteImage>& tile) {
    if (!tile || tile->width < 2 || tile->height < 2) return;
    width_ = tile->width / 2;
    height_ = tile->height / 2;
    ppu_ = tile->pixelsPerUnit / 2;
    texels_.resize(size_t(width_) * size_t(height_));
    for (int y = 0; y < height_; ++y)
      for (int x = 0; x < width_; ++x) {
        Rgba sum{0, 0, 0, 0};
        for (int k = 0; k < 4; ++k) {
          Rgba c = Unpack(tile->At(2 * x + (k & 1), 2 * y + (k >> 1)));
          sum = {sum.r + c.r * 0.25f, sum.g + c.g * 0.25f, sum.b + c.b * 0.25f, sum.a + c.a * 0.25f};
        }
        texels_[size_t(y) * size_t(width_) + size_t(x)] = sum;
      }
  }
  bool valid() const { return !texels_.empty(); }

  /// Where a sample point falls along one axis: the two texels around it (wrapped) and the weight
  /// of the second. The painter works these out once per column and once per row.
  struct Step {
    int first = 0, second = 0;
    float weight = 0;
  };
  Step AlongX(float ux) const { return Along(ux, width_); }
  Step AlongY(float uy) const { return Along(uy, height_); }
  Rgba At(const Step& x, const Step& y) const {
    auto at = [&](int tx, int ty) -> const Rgba& { return texels_[size_t(ty) * size_t(width_) + size_t(tx)]; };
    auto lerp = [](const Rgba& a, const Rgba& b, float t) {
      return Rgba{a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    };
    return lerp(lerp(at(x.first, y.first), at(x.second, y.first), x.weight),
                lerp(at(x.first, y.second), at(x.second, y.second), x.weight), y.weight);
  }

private:
  Step Along(float u, int n) const {
    // Texel centres sit at half steps: the sample point relative to the two around it.
    const float s = u * ppu_ - 0.5f;
    const float s0 = std::floor(s);
    int i = int(s0) % n;
    if (i < 0) i += n;
    return {i, i + 1 == n ? 0 : i + 1, s - s0};
  }
  int width_ = 0, height_ = 0;
  float ppu_ = 1;
  std::vector<Rgba> texels_;
};

/// Distance-based shapes that stay symmetric about the top and bottom edges (so that a picture
/// joins its mirror image): everything is placed well inside the picture, and bands run the full
/// height or cross it horizontally away from the edges.
struct GroundRecipe {
  std::string name;
  float tintAmount = 0;    // 0: the grass as drawn, 1: fully recoloured to `toward`
  Rgba toward{1, 1, 1, 1};  // the colour of the ground at the grass's mean brightness
  float roadX = 0;         // centre of the road, units from the left edge; <0: no road
  float roadWidth = 2.4f;
  bool broken = false;     // the road fades in patches
  float riverY = -1;       // centre of a river band across, units from the bottom; <0: none
  float riverHeight = 4;
  int craters = 0;
  int puddles = 0;         // pale frozen patches
  bool dunes = false;      // wind ripples over the ground
  float slabs = 0;         // concrete panels of this size (units) with dark seams; 0: none
  int stains = 0;          // dark oil stains
  float lava = 0;          // glowing cracks through the ground, their strength 0..1
  int leaves = 0;          // scattered fallen-leaf patches (autumn)
  Rgba leafColor{0.75f, 0.35f, 0.12f, 1};
  uint32_t seed = 1;
};

float Hash(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return float(s >> 8) / float(1 << 24);
}

// Fills the pixels of `sprite` (sized by GroundShell) with the ground of recipe `r`.
void PaintGround(const GroundRecipe& r, const TileSampler& grass, const TileSampler& road, const TileSampler& water,
                 SpriteImage& sprite) {
  struct Spot {
    float x, y, radius;
  };
  uint32_t s = r.seed;
  auto spots = [&](int n, float minR, float maxR) {
    std::vector<Spot> out;
    for (int i = 0; i < n; ++i) {
      float radius = minR + (maxR - minR) * Hash(s);
      out.push_back({1.5f + Hash(s) * (kUnitsWide - 3), radius + 1 + Hash(s) * (kUnitsHigh - 2 * radius - 2), radius});
    }
    return out;
  };
  std::vector<Spot> craters = spots(r.craters, 0.6f, 1.4f);
  std::vector<Spot> puddles = spots(r.puddles, 0.8f, 1.6f);
  std::vector<Spot> stains = spots(r.stains, 0.5f, 1.3f);
  std::vector<Spot> leaves = spots(r.leaves, 0.4f, 1.1f);

  // What depends only on the column, once: the point's units from the left and where it falls
  // in each tile (the road tile is shifted so that its ruts sit on the road's centre; the water
  // tile is half the scale).
  struct Column {
    float ux;
    TileSampler::Step grass, road, water;
  };
  std::vector<Column> columns(kWidth);
  for (int px = 0; px < kWidth; ++px) {
    const float ux = (float(px) + 0.5f) / kPixelsPerUnit;
    columns[size_t(px)] = {ux, grass.AlongX(ux), road.AlongX(ux - r.roadX + 1), water.AlongX(ux * 2)};
  }

  sprite.pixels.resize(size_t(kWidth) * size_t(kHeight));
  // Rows are independent: painted in bands side by side (the ground is made while a level loads).
  constexpr int kBand = 36;
  static_assert(kHeight % kBand == 0, "painted in whole bands");
  ParallelFor(kHeight / kBand, [&](int band) {
    for (int py = band * kBand; py < (band + 1) * kBand; ++py) {
      float uy = kUnitsHigh - (float(py) + 0.5f) / kPixelsPerUnit;  // units from the bottom
      const TileSampler::Step grassY = grass.AlongY(uy), roadY = road.AlongY(uy), waterY = water.AlongY(uy * 2);
      for (int px = 0; px < kWidth; ++px) {
        const Column& column = columns[size_t(px)];
        const float ux = column.ux;
        Rgba c = grass.At(column.grass, grassY);
        // Recolour keeping the grass's light and shade: its brightness relative to the mean.
        if (r.tintAmount > 0) {
          float light = (0.3f * c.r + 0.59f * c.g + 0.11f * c.b) / kGrassBrightness;
          c = Mix(c, Scale(r.toward, light), r.tintAmount);
        }
        if (r.dunes) {
          float ripple = 0.5f + 0.5f * std::sin(uy * 3.1f + std::sin(ux * 0.7f) * 1.6f);
          c = Scale(c, 0.9f + 0.14f * ripple);
        }
        if (r.slabs > 0) {
          // Panels with a little tone each and dark seams between them.
          const float sx = ux / r.slabs, sy = uy / r.slabs;
          const float fx = sx - std::floor(sx), fy = sy - std::floor(sy);
          const float edge = std::min(std::min(fx, 1 - fx), std::min(fy, 1 - fy)) * r.slabs;
          uint32_t cell = uint32_t(int(std::floor(sx)) * 73856093) ^ uint32_t(int(std::floor(sy)) * 19349663);
          c = Scale(c, 0.93f + 0.1f * Hash(cell));
          if (edge < 0.06f) c = Scale(c, 0.55f);
          else if (edge < 0.12f) c = Scale(c, 1.08f);
        }
        if (r.lava > 0) {
          const float crack = std::fabs(std::sin(ux * 0.9f + std::sin(uy * 0.45f) * 2.2f) +
                                        0.6f * std::sin(uy * 0.7f + std::cos(ux * 0.5f) * 1.7f));
          if (crack < 0.16f) {
            const float glow = (0.16f - crack) / 0.16f;
            c = Mix(c, {1.0f, 0.42f + 0.3f * glow, 0.08f, 1}, r.lava * std::min(1.0f, glow * 1.6f));
          } else if (crack < 0.3f) {
            c = Mix(c, {0.5f, 0.16f, 0.05f, 1}, r.lava * 0.5f * (0.3f - crack) / 0.14f);
          }
        }
        for (const Spot& p : leaves) {
          if (std::fabs(ux - p.x) > p.radius || std::fabs(uy - p.y) > p.radius) continue;
          const float d = std::hypot(ux - p.x, uy - p.y) / p.radius;
          const float speckle = 0.5f + 0.5f * std::sin(ux * 23.0f) * std::sin(uy * 19.0f);
          if (d < 1) c = Mix(c, Scale(r.leafColor, 0.8f + 0.4f * speckle), (1 - d) * 0.85f);
        }
        for (const Spot& p : stains) {
          if (std::fabs(ux - p.x) > p.radius || std::fabs(uy - p.y) > p.radius) continue;
          const float d = std::hypot(ux - p.x, (uy - p.y) * 1.2f) / p.radius;
          if (d < 1) c = Mix(c, {0.08f, 0.08f, 0.09f, 1}, (1 - d * d) * 0.7f);
        }
        for (const Spot& p : puddles) {
          if (std::fabs(ux - p.x) > p.radius || std::fabs(uy - p.y) > p.radius) continue;
          float d = std::hypot(ux - p.x, (uy - p.y) * 1.3f) / p.radius;
          if (d < 1) c = Mix(c, {0.78f, 0.86f, 0.92f, 1}, (1 - d * d) * 1.4f);
        }
        if (r.roadX >= 0) {
          float d = std::fabs(ux - r.roadX) / (r.roadWidth * 0.5f);
          float patch = r.broken ? 0.5f + 0.5f * std::sin(uy * 0.9f) * std::cos(ux * 1.3f + uy * 0.4f) : 1;
          if (d < 1.15f) {
            float cover = std::clamp((1.15f - d) / 0.3f, 0.0f, 1.0f) * std::clamp(patch * 1.6f, 0.0f, 1.0f);
            // The road tile runs up the picture; shift it so that its ruts sit on the road's centre.
            c = Mix(c, road.At(column.road, roadY), cover);
          }
        }
        if (r.riverY >= 0) {
          float wobble = std::sin(ux * 0.8f) * 0.35f;
          float d = std::fabs(uy - r.riverY - wobble) / (r.riverHeight * 0.5f);
          if (d < 1.2f) {
            Rgba bank = Scale(Mix(c, {0.45f, 0.36f, 0.22f, 1}, 0.6f), 0.85f);
            c = Mix(c, bank, std::clamp((1.2f - d) / 0.2f, 0.0f, 1.0f));
            bool ford = r.roadX >= 0 && std::fabs(ux - r.roadX) < r.roadWidth * 0.45f;
            Rgba w = water.At(column.water, waterY);
            if (ford) w = Mix(w, {0.55f, 0.5f, 0.4f, 1}, 0.45f);
            c = Mix(c, w, std::clamp((1 - d) / 0.15f, 0.0f, 1.0f));
          }
        }
        for (const Spot& p : craters) {
          if (std::fabs(ux - p.x) > p.radius * 1.25f || std::fabs(uy - p.y) > p.radius * 1.25f) continue;
          float d = std::hypot(ux - p.x, uy - p.y) / p.radius;
          if (d < 1.25f) {
            float rim = std::clamp(1 - std::fabs(d - 1) / 0.25f, 0.0f, 1.0f);
            float pit = std::clamp(1 - d, 0.0f, 1.0f);
            c = Scale(c, 1 + 0.18f * rim - 0.55f * std::sqrt(pit));
            c = Mix(c, {0.22f, 0.18f, 0.14f, 1}, pit * 0.5f);
          }
        }
        c.a = 1;
        sprite.pixels[size_t(py) * size_t(kWidth) + size_t(px)] = Pack(c);
      }
    }
  });
}

// The ground's size and placement now, its pixels painted when it is first drawn.
std::shared_ptr<const SpriteImage> GroundShell(const GroundRecipe& r) {
  auto sprite = std::make_shared<SpriteImage>();
  sprite->name = r.name;
  sprite->width = kWidth;
  sprite->height = kHeight;
  sprite->pixelsPerUnit = kPixelsPerUnit;
  sprite->paint = [&r](SpriteImage& out) {
    TileSampler grass(Assets::Find<SpriteImage>("tile_grass")), road(Assets::Find<SpriteImage>("tile_road")),
        water(Assets::Find<SpriteImage>("tile_water"));
    if (!grass.valid() || !road.valid() || !water.valid()) {
      Log::Error("Ground art: " + r.name + " needs the ground tiles tile_grass, tile_road and tile_water");
      return;
    }
    PaintGround(r, grass, road, water, out);
  };
  return sprite;
}

const std::vector<GroundRecipe>& Recipes() {
  static const std::vector<GroundRecipe> recipes = [] {
    std::vector<GroundRecipe> v;
    GroundRecipe meadow{.name = "ground_meadow_road", .roadX = 8, .craters = 0, .seed = 3};
    v.push_back(meadow);
    GroundRecipe river = meadow;
    river.name = "ground_meadow_river";
    river.riverY = 17;
    river.seed = 5;
    v.push_back(river);
    v.push_back({.name = "ground_dry_road", .tintAmount = 0.7f, .toward = {0.62f, 0.56f, 0.3f, 1}, .roadX = 9.5f,
                 .craters = 5, .seed = 7});
    v.push_back({.name = "ground_desert", .tintAmount = 0.92f, .toward = {0.86f, 0.72f, 0.46f, 1}, .roadX = 5.5f,
                 .broken = true, .craters = 2, .dunes = true, .seed = 11});
    v.push_back({.name = "ground_snow_road", .tintAmount = 0.85f, .toward = {0.9f, 0.93f, 0.97f, 1}, .roadX = 8,
                 .puddles = 6, .seed = 13});
    v.push_back({.name = "ground_scorched", .tintAmount = 0.85f, .toward = {0.3f, 0.26f, 0.22f, 1}, .roadX = 6.5f,
                 .broken = true, .craters = 11, .seed = 17});
    // Stage group 2: autumn fields, a river crossing.
    GroundRecipe autumn{.name = "ground_autumn_road", .tintAmount = 0.8f, .toward = {0.66f, 0.47f, 0.22f, 1},
                        .roadX = 7, .craters = 2, .leaves = 14, .seed = 19};
    v.push_back(autumn);
    GroundRecipe autumnRiver = autumn;
    autumnRiver.name = "ground_autumn_river";
    autumnRiver.riverY = 17;
    autumnRiver.riverHeight = 5;
    autumnRiver.craters = 0;
    autumnRiver.seed = 23;
    v.push_back(autumnRiver);
    // Stage group 4: an industrial yard of concrete slabs, and a canal through it.
    GroundRecipe yard{.name = "ground_industrial", .tintAmount = 0.95f, .toward = {0.56f, 0.56f, 0.55f, 1},
                      .roadX = -1, .slabs = 4, .stains = 9, .seed = 29};
    v.push_back(yard);
    GroundRecipe canal = yard;
    canal.name = "ground_industrial_canal";
    canal.riverY = 15;
    canal.riverHeight = 4;
    canal.seed = 31;
    v.push_back(canal);
    // Stage group 6: a volcanic waste of dark rock and glowing cracks.
    v.push_back({.name = "ground_volcanic", .tintAmount = 0.93f, .toward = {0.2f, 0.18f, 0.18f, 1}, .roadX = 8,
                 .broken = true, .craters = 7, .lava = 0.9f, .seed = 37});
    return v;
  }();
  return recipes;
}

} // namespace

const std::vector<std::string>& GroundSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const GroundRecipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

void RegisterGroundArt() {
  if (Assets::Find<SpriteImage>("tile_grass") == nullptr || !Assets::Find<SpriteImage>("tile_road") || !Assets::Find<SpriteImage>("tile_water")) {
    Log::Error("Ground art: the ground tiles tile_grass, tile_road and tile_water are not registered (RegisterArt first)");
    return;
  }
  // Each ground is a full-screen picture: painted when it is first drawn, not at start-up nor
  // when a scene that names it is loaded (a level scene names the grounds of all its stretches,
  // and most runs see one or two of them). A ground already registered (painted or not) is
  // kept, so a later call never paints it again.
  const std::vector<std::string> known = Assets::Names<SpriteImage>();
  for (const GroundRecipe& r : Recipes()) {
    if (std::binary_search(known.begin(), known.end(), r.name)) continue;
    Assets::Add<SpriteImage>(r.name, GroundShell(r));
  }
}

} // namespace tf
