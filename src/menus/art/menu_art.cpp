#include "menus/art/menu_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"

namespace tf {
namespace {

using namespace art;

constexpr int kSize = 256;  // pixels: 4 units at 64 pixels per unit

// Advances the caller's state by a linear congruential step that relies on unsigned wrap-around,
// then maps the top 24 bits to 0 up to but not including 1. A float holds 24 bits exactly, so the
// result cannot round up to 1.
float Hash(uint32_t& state) {
  state = state * 1664525u + 1013904223u;
  return float(state >> 8) / float(1u << 24);
}

std::shared_ptr<SpriteImage> Grass() {
  ArtCanvas c(kSize, kSize);
  const Color low = Rgb(0xB8C0B0), high = Rgb(0xF4F8EE);
  c.Fill(Rect(0, 0, kSize, kSize), [&](Vec2 p) {
    float large = Fractal(p.x / 32.0f, p.y / 32.0f, 8, 3, 21);
    float fine = Noise(p.x / 4.0f, p.y / 4.0f, 64, 22);
    return Shade(Mix(low, high, large), 0.94f + 0.08f * fine);
  });
  // Tufts of blades, a little darker than the ground, drawn in every copy they reach so the tile
  // joins its neighbours.
  uint32_t rng = 4321;
  for (int i = 0; i < 70; ++i) {
    Vec2 root{Hash(rng) * kSize, Hash(rng) * kSize};
    int blades = 3 + int(Hash(rng) * 3);
    for (int b = 0; b < blades; ++b) {
      float angle = (-90.0f + (Hash(rng) - 0.5f) * 70.0f) * 3.14159265f / 180.0f;
      float length = 4.0f + Hash(rng) * 5.0f;
      Vec2 d{std::cos(angle) * length, std::sin(angle) * length};
      Color blade = Shade(low, 0.78f + 0.15f * Hash(rng));
      for (int ox = -1; ox <= 1; ++ox)
        for (int oy = -1; oy <= 1; ++oy) {
          Vec2 q{root.x + float(ox * kSize), root.y + float(oy * kSize)};
          c.Line(q, q + d, 1.2f, blade);
        }
    }
  }
  return c.ToSprite("menu_grass", kPixelsPerUnit);
}

// A vertical band in the grass's mean tone, opaque at its foot and clear at its top: laid over the
// backdrop picture's lower edge, it lets the picture run into the grass (tinted like the grass).
std::shared_ptr<SpriteImage> Horizon() {
  constexpr int kWidth = 8, kHeight = 128;
  ArtCanvas c(kWidth, kHeight);
  const Color tone = Mix(Rgb(0xB8C0B0), Rgb(0xF4F8EE), 0.5f);
  c.Fill(Rect(0, 0, kWidth, kHeight), [&](Vec2 p) {
    float t = std::clamp(p.y / float(kHeight), 0.0f, 1.0f);  // 0 at the top row, 1 at the foot
    float a = t * t * (3 - 2 * t);
    return Color(tone.r, tone.g, tone.b, a);
  });
  return c.ToSprite("menu_horizon", kPixelsPerUnit);
}

} // namespace

const std::vector<std::string>& MenuArtSpriteNames() {
  static const std::vector<std::string> names{"menu_horizon", "menu_grass"};
  return names;
}

void RegisterMenuArt() {
  if (Assets::Find<SpriteImage>(MenuArtSpriteNames().back())) return;
  Assets::Add<SpriteImage>("menu_horizon", std::shared_ptr<const SpriteImage>(Horizon()));
  Assets::Add<SpriteImage>("menu_grass", std::shared_ptr<const SpriteImage>(Grass()));
}

} // namespace tf
