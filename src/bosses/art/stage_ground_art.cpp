/*
 * Paints the tall ground pictures of the boss stages pixel by pixel from noise and a small recipe
 * of colours, one feature and a seed. Registration hands Assets a lazy maker for each recipe, and
 * the painting runs when that maker is called. Each pixel is layered in a fixed order: terrain,
 * feature, road, craters, plaza, so a later layer covers or shades the earlier ones. Every random
 * choice comes from the recipe's seed, which is why a picture whose pixels were let go can be
 * painted again the same.
 */
#include "bosses/art/stage_ground_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "bosses/art/stage_ground_art.h"
#include "runtime/core/assets.h"
#include "runtime/core/parallel_for.h"
#include "runtime/render/art/art_canvas.h"
#include "runtime/render/sprite_image.h"

namespace tf {
namespace {

constexpr float kUnitsWide = 16, kUnitsHigh = 92;
// The scale of the game's 540 x 1080 picture: drawn one picture pixel per frame pixel.
constexpr float kPpu = 1080.0f / 32.0f;
// 16 x 33.75 = 540 and 92 x 33.75 = 3105 pixels, both whole, so the cast cuts nothing off.
constexpr int kW = int(kUnitsWide * kPpu), kH = int(kUnitsHigh * kPpu);
constexpr float kPlaza = kStageGroundPivot + kStageCastleHeight;  // units from the bottom

struct Recipe {
  std::string name;
  Color ground, groundDark, road, accent;  // terrain, its shade, the track, the stage's feature
  enum Feature { Trenches, Dunes, Ice, Lava } feature;
  uint32_t seed;
};

// The vector is static and must stay unchanged after it is built, because the lazy makers keep
// references to its elements.
const std::vector<Recipe>& Recipes() {
  static const std::vector<Recipe> r{
      {"stage_ground_1", art::Rgb(0x6B7046), art::Rgb(0x3F4229), art::Rgb(0x7A6A4E), art::Rgb(0x2E2A22), Recipe::Trenches, 11u},
      {"stage_ground_3", art::Rgb(0xC9A96E), art::Rgb(0x9A7A48), art::Rgb(0xB08E5C), art::Rgb(0x6E5A3C), Recipe::Dunes, 23u},
      {"stage_ground_5", art::Rgb(0xDDE6EE), art::Rgb(0x9FB2C6), art::Rgb(0xB8C2CA), art::Rgb(0x7FB8E0), Recipe::Ice, 37u},
      {"stage_ground_7", art::Rgb(0x3A3532), art::Rgb(0x1E1B1A), art::Rgb(0x55504A), art::Rgb(0xFF6A1E), Recipe::Lava, 53u},
  };
  return r;
}

// Advances the caller's state and returns a value in [0, 1). Only the upper 24 bits are used,
// which a float holds exactly, so the result never rounds up to 1.
float Hash(uint32_t& s) {
  s = s * 1664525u + 1013904223u;
  return float(s >> 8) / float(1 << 24);
}

struct Spot {
  float x, y, r;
};

// Puts full alpha in the top byte, then red, green and blue. Channels are clamped first because
// shading can push them past 1.
uint32_t Pack(Color c) {
  auto b = [](float v) { return uint32_t(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  return b(1) << 24 | b(c.r) << 16 | b(c.g) << 8 | b(c.b);
}

std::shared_ptr<SpriteImage> MakeStageGround(const Recipe& r) {
  uint32_t s = r.seed;
  std::vector<Spot> craters, spots;
  // Braced values are evaluated left to right, so the draws follow the order x, y, radius;
  // reordering them changes the picture. Centres stay below 73.5 and a rim reaches at most 1.35 x
  // 1.05 = 1.42 further, short of the plaza's lower edge at 75.
  for (int i = 0; i < 22; ++i) craters.push_back({1 + Hash(s) * 14, 6 + Hash(s) * (kPlaza - 14), 0.35f + Hash(s) * 0.7f});
  for (int i = 0; i < 40; ++i) spots.push_back({Hash(s) * 16, Hash(s) * kUnitsHigh, 0.6f + Hash(s) * 1.8f});
  auto sprite = std::make_shared<SpriteImage>();
  sprite->name = r.name;
  sprite->width = kW;
  sprite->height = kH;
  sprite->pixelsPerUnit = kPpu;
  sprite->pivot = {0.5f, kStageGroundPivot / kUnitsHigh};
  sprite->pixels.resize(size_t(kW) * size_t(kH));
  // Rows are independent: painted in bands side by side (the picture is made while the stage loads).
  constexpr int kBand = 45;
  // The band count is an integer division (3105 / 45 = 69), so a remainder would leave the last
  // rows unpainted.
  static_assert(kH % kBand == 0, "whole bands");
  ParallelFor(kH / kBand, [&](int band) {
    for (int py = band * kBand; py < (band + 1) * kBand; ++py) {
      // Row 0 is the top of the picture while units count from the bottom, hence the flip; the
      // half samples the pixel's centre.
      const float uy = kUnitsHigh - (float(py) + 0.5f) / kPpu;
      for (int px = 0; px < kW; ++px) {
        const float ux = (float(px) + 0.5f) / kPpu;
        const float n = art::Fractal(ux * 1.3f, uy * 1.3f, 64, 4, r.seed);
        const float fine = art::Noise(ux * 9, uy * 9, 256, r.seed + 5);
        Color c = art::Mix(r.groundDark, r.ground, 0.35f + 0.65f * n);
        c = art::Shade(c, 0.92f + 0.16f * fine);
        switch (r.feature) {
          case Recipe::Dunes: c = art::Shade(c, 0.9f + 0.12f * (0.5f + 0.5f * std::sin(uy * 2.6f + std::sin(ux * 0.6f) * 1.8f))); break;
          case Recipe::Ice:
            for (const Spot& p : spots) {
              // Stretching y by 1.4 makes the ponds wider than high. The blend is full up to two
              // thirds of the radius and then thins out: at d = 0.9 it is 0.3.
              const float d = std::hypot(ux - p.x, (uy - p.y) * 1.4f) / p.r;
              if (d < 1) c = art::Mix(c, art::Mix(r.accent, art::Rgb(0xE8F6FF), d * 0.7f), std::min(1.0f, (1 - d) * 3));
            }
            break;
          case Recipe::Lava: {
            // Cracks follow the line where the noise crosses 0.5. The glow weighs 0.9 on that line
            // and fades to nothing at 0.022; a darker scorched band lies outside it, up to 0.045.
            const float crack = std::fabs(art::Fractal(ux * 0.5f, uy * 0.5f, 64, 3, r.seed + 9) - 0.5f);
            if (crack < 0.022f) c = art::Mix(c, r.accent, (0.022f - crack) / 0.022f * 0.9f);
            else if (crack < 0.045f) c = art::Mix(c, art::Rgb(0x6A2410), (0.045f - crack) / 0.023f * 0.5f);
            break;
          }
          case Recipe::Trenches: {
            // The trench's height also serves as the phase of its wave, so the three do not bend
            // in parallel.
            for (float ty : {28.0f, 46.0f, 62.0f}) {
              const float wave = ty + std::sin(ux * 1.1f + ty) * 0.6f;
              const float d = std::fabs(uy - wave);
              if (d < 0.45f) c = art::Mix(c, r.accent, 0.85f);
              else if (d < 0.7f) c = art::Shade(c, 1.18f);  // the lit parapet
            }
            break;
          }
        }
        // The approach road up the middle to the castle's gate.
        const float road = std::fabs(ux - 8 - std::sin(uy * 0.08f) * 1.5f * std::clamp((kPlaza - 8 - uy) / 20, 0.0f, 1.0f));
        // `road` is the distance from the road's centre line. The sway of up to 1.5 units is at
        // full strength below y = 53.5 and shrinks to none at 73.5, so the road meets the plaza
        // straight at x = 8. The outer 0.3 units blend into the terrain.
        if (uy < kPlaza && road < 1.4f) {
          const float edge = std::clamp((1.4f - road) / 0.3f, 0.0f, 1.0f);
          Color track = art::Shade(r.road, 0.9f + 0.2f * fine);
          if (std::fabs(road - 0.6f) < 0.15f) track = art::Shade(track, 0.8f);  // ruts
          c = art::Mix(c, track, edge * 0.9f);
        }
        // Craters along the approach (not on the plaza).
        for (const Spot& p : craters) {
          // Cheap box test before the root; 1.4 radii must stay above the 1.35 of the rim or the
          // rim would be clipped.
          if (std::fabs(ux - p.x) > p.r * 1.4f || std::fabs(uy - p.y) > p.r * 1.4f) continue;
          const float d = std::hypot(ux - p.x, uy - p.y) / p.r;
          // The bowl goes from 0.62 of the brightness at its centre to unchanged at d = 1; the rim
          // starts 10% brighter and fades out.
          if (d < 1) c = art::Shade(c, 0.62f + 0.38f * d * d);
          else if (d < 1.35f) c = art::Shade(c, 1.0f + 0.1f * (1.35f - d) / 0.35f);
        }
        // The castle's plaza: paving stones in a wide square.
        const float plazaX = std::fabs(ux - 8), plazaY = std::fabs(uy - kPlaza);
        if (plazaX < 7.6f && plazaY < 6.5f) {
          // Odd columns are shifted by half a stone, so the cross joints are staggered.
          const bool joint = std::fmod(ux, 1.0f) < 0.06f || std::fmod(uy + (int(ux) % 2) * 0.5f, 1.0f) < 0.06f;
          Color stone = art::Mix(art::Rgb(0x8A857A), r.ground, 0.25f);
          stone = art::Shade(stone, 0.85f + 0.2f * fine);
          if (joint) stone = art::Shade(stone, 0.6f);
          const float border = std::min(7.6f - plazaX, 6.5f - plazaY);
          c = art::Mix(c, stone, std::clamp(border / 0.4f, 0.0f, 1.0f));
        }
        sprite->pixels[size_t(py) * size_t(kW) + size_t(px)] = Pack(c);
      }
    }
  });
  return sprite;
}

} // namespace

const std::vector<std::string>& StageGroundSpriteNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const Recipe& r : Recipes()) out.push_back(r.name);
    return out;
  }();
  return names;
}

void RegisterStageGroundArt() {
  const std::vector<std::string> known = Assets::Names<SpriteImage>();
  for (const Recipe& r : Recipes()) {
    // The binary search needs `known` in sorted order.
    if (std::binary_search(known.begin(), known.end(), r.name)) continue;
    // Made when a stage names it; painted again by the same recipe after letting its pixels go
    // (on the GPU path, once its texture holds them).
    Assets::AddLazy<SpriteImage>(r.name, [&r]() { return SpriteImage::Remade([&r] { return MakeStageGround(r); }); });
  }
}

} // namespace tf
