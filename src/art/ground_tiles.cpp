// Ground tiles, 128 pixels = 2 world units square, seamless on both axes.
#include <algorithm>
#include <cmath>

#include "art/art_parts.h"

namespace tf::art {
namespace {

constexpr int kTile = 128;

uint32_t Mix32(uint32_t x) {
  x ^= x >> 16;
  x *= 0x45d9f3bU;
  x ^= x >> 16;
  x *= 0x45d9f3bU;
  x ^= x >> 16;
  return x;
}
float Rand(uint32_t& state) {
  state = Mix32(state + 0x9E3779B9u);
  return float(state & 0xFFFFFF) / float(0xFFFFFF);
}

// Draws a shape at p and at its copies one tile away, so that marks crossing an edge wrap around.
template <typename DrawAt> void Wrapped(Vec2 p, float reach, DrawAt&& draw) {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      Vec2 q{p.x + float(dx * kTile), p.y + float(dy * kTile)};
      if (q.x < -reach || q.y < -reach || q.x > float(kTile) + reach || q.y > float(kTile) + reach) continue;
      draw(q);
    }
}

} // namespace

std::shared_ptr<SpriteImage> MakeGrassTile() {
  ArtCanvas c(kTile, kTile);
  const Color deep = Rgb(0x3F6B23), mid = Rgb(0x5A8A2F), bright = Rgb(0x7FA843), dry = Rgb(0x9A9A4A);
  c.Fill(Rect(0, 0, kTile, kTile), [&](Vec2 p) {
    float large = Fractal(p.x / 32.0f, p.y / 32.0f, 4, 3, 11);
    float fine = Noise(p.x / 4.0f, p.y / 4.0f, 32, 12);
    Color base = Mix(deep, bright, Clamp01(large * 1.2f - 0.1f));
    float dryness = Clamp01((Fractal(p.x / 64.0f, p.y / 64.0f, 2, 2, 13) - 0.6f) * 3);
    base = Mix(base, dry, dryness * 0.5f);
    return Shade(base, 0.95f + 0.1f * fine);
  });
  // Tufts of blades, leaning a little, darker at the root.
  uint32_t rng = 1234;
  for (int i = 0; i < 45; ++i) {
    Vec2 root{Rand(rng) * kTile, Rand(rng) * kTile};
    int blades = 3 + int(Rand(rng) * 3);
    float tone = Rand(rng);
    for (int b = 0; b < blades; ++b) {
      float angle = (-90.0f + (Rand(rng) - 0.5f) * 70.0f) * kDegToRad, len = 3.5f + Rand(rng) * 4.0f;
      Vec2 d{std::cos(angle) * len, std::sin(angle) * len};
      Color col = tone > 0.5f ? Mix(mid, bright, 0.3f + 0.4f * Rand(rng)) : Mix(deep, mid, 0.3f);
      Wrapped(root, 8, [&](Vec2 q) { c.Line(q, q + d, 1.1f, col); });
    }
  }
  // A few small flowers and pebbles.
  for (int i = 0; i < 8; ++i) {
    Vec2 p{Rand(rng) * kTile, Rand(rng) * kTile};
    Color col = i % 3 == 0 ? Rgb(0xF2E6A0) : i % 3 == 1 ? Rgb(0xE9E9F0) : Rgb(0x8A8A7A);
    Wrapped(p, 3, [&](Vec2 q) { c.Fill(Circle(q, 1.2f, 10), col); });
  }
  return c.ToSprite("tile_grass", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeRoadTile() {
  ArtCanvas c(kTile, kTile);
  const Color dirt = Rgb(0x8C6A40), light = Rgb(0xB08A58), dark = Rgb(0x5E4526);
  // Two wheel ruts run along the road (vertical), worn darker and smoother.
  auto rut = [](float x) {
    float d = std::min(std::fabs(x - 36), std::fabs(x - 92));
    return Clamp01(1 - d / 10.0f);
  };
  c.Fill(Rect(0, 0, kTile, kTile), [&](Vec2 p) {
    float n = Fractal(p.x / 16.0f, p.y / 16.0f, 8, 4, 31);
    float speck = Noise(p.x / 2.0f, p.y / 2.0f, 64, 32);
    Color base = Mix(dark, light, Clamp01(n * 1.2f - 0.1f));
    float r = rut(p.x);
    base = Mix(base, Shade(dirt, 0.72f), r * 0.7f);
    // Tread marks across each rut, a whole number of them per tile.
    float phase = p.y * 22.0f / float(kTile);
    float tread = (phase - std::floor(phase)) < 0.33f ? 0.08f * r : 0;
    return Shade(base, 0.92f + 0.16f * speck - tread);
  });
  uint32_t rng = 99;
  for (int i = 0; i < 28; ++i) {
    Vec2 p{Rand(rng) * kTile, Rand(rng) * kTile};
    if (rut(p.x) > 0.3f) continue;
    float r = 0.8f + Rand(rng) * 1.6f;
    Color col = Mix(Rgb(0x9C9488), Rgb(0x6A6258), Rand(rng));
    Wrapped(p, 4, [&](Vec2 q) {
      c.Fill(Circle(q + Vec2{0.6f, 0.8f}, r, 12), Color(0.2f, 0.14f, 0.08f, 0.5f));
      c.Fill(Circle(q, r, 12), col);
    });
  }
  return c.ToSprite("tile_road", kPixelsPerUnit);
}

} // namespace tf::art

namespace tf::art {

std::shared_ptr<SpriteImage> MakeWaterTile() {
  // Blue-green water with soft ripples; the mesh that carries it adds the light of its waves.
  const int S = 64;
  ArtCanvas c(S, S);
  const Color deep = Rgb(0x1F5E7A), shallow = Rgb(0x3F95A8), glint = Rgb(0xBFE8EE);
  c.Fill(Rect(0, 0, S, S), [&](Vec2 p) {
    float n = Fractal(p.x / 16.0f, p.y / 16.0f, 4, 3, 51);
    float ripple = 0.5f + 0.5f * std::sin((p.y / float(S)) * 2 * kPi * 3 + n * 5);
    Color base = Mix(deep, shallow, Clamp01(n * 1.1f));
    return Mix(base, glint, std::pow(ripple, 12.0f) * 0.55f);
  });
  return c.ToSprite("tile_water", kPixelsPerUnit);
}

} // namespace tf::art
