#include "enemies/art/castle_art.h"

#include <cmath>
#include <memory>

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"

namespace tf {
namespace {

using namespace art;

// The fortress is 12 x 8 units; its corner towers stand out of the walls' square.
constexpr int kW = 768, kH = 512;
const Color kStone = Rgb(0x8B8478), kStoneLight = Rgb(0xB4AC9E), kStoneDark = Rgb(0x5A554C);
const Color kOutline = Rgb(0x24211D), kRoof = Rgb(0xA8322A), kRoofDark = Rgb(0x6E1D17);
const Color kCourt = Rgb(0x6F6A5C), kWear = Color(0.05f, 0.04f, 0.03f);

/// A wall band from a to b, `width` pixels, with battlements along its outer side.
void Wall(ArtCanvas& c, Vec2 a, Vec2 b, float width) {
  c.Line(a, b, width + 4, kOutline);
  c.Line(a, b, width, kStone);
  Vec2 d = (b - a).Normalized();
  Vec2 side{-d.y, d.x};
  float len = (b - a).Length();
  c.Line(a + side * (width * 0.25f), b + side * (width * 0.25f), width * 0.35f, kStoneLight);
  // Merlons: small blocks along the top of the wall.
  for (float t = 10; t < len - 6; t += 18) {
    Vec2 p = a + d * t + side * (-width * 0.32f);
    c.Fill(Rect(p.x - 5, p.y - 5, 10, 10), kOutline);
    c.Fill(Rect(p.x - 3.5f, p.y - 3.5f, 7, 7), Shade(kStoneLight, 1.05f));
  }
}

void Tower(ArtCanvas& c, Vec2 centre, float r) {
  c.Fill(Circle(centre, r + 3, 48), kOutline);
  c.Fill(Circle(centre, r, 48), Radial(centre + Vec2{-r * 0.35f, -r * 0.35f}, r * 1.5f, kStoneLight, kStoneDark));
  // A ring of merlons and a conical red roof with its ridges.
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * (2 * kPi / 12);
    Vec2 p = centre + Vec2{std::cos(a), std::sin(a)} * (r - 6);
    c.Fill(Circle(p, 4.5f, 12), kOutline);
    c.Fill(Circle(p, 3.2f, 12), kStoneLight);
  }
  c.Fill(Circle(centre, r * 0.62f, 40), kOutline);
  c.Fill(Circle(centre, r * 0.58f, 40), Radial(centre + Vec2{-r * 0.2f, -r * 0.2f}, r * 0.7f, Shade(kRoof, 1.25f), kRoofDark));
  for (int i = 0; i < 8; ++i) {
    float a = float(i) * (2 * kPi / 8);
    c.Line(centre, centre + Vec2{std::cos(a), std::sin(a)} * (r * 0.56f), 1.5f, Shade(kRoofDark, 0.8f));
  }
  c.Fill(Circle(centre, 4, 12), Rgb(0xE8C34A));
}

ArtCanvas Ground() {
  ArtCanvas c(kW, kH);
  // The courtyard and the wall square, inset so that the towers fit.
  c.Fill(RoundedRect(60, 50, kW - 120, kH - 100, 10), kOutline);
  c.Fill(RoundedRect(64, 54, kW - 128, kH - 108, 8), [](Vec2 p) {
    float n = Fractal(p.x / 24, p.y / 24, 64, 3, 71u);
    return Shade(kCourt, 0.85f + 0.3f * n);
  });
  // Paving stones in the courtyard.
  for (float y = 70; y < kH - 70; y += 22)
    c.Line({70, y}, {float(kW - 70), y}, 1, Color(0, 0, 0, 0.18f));
  return c;
}

std::shared_ptr<SpriteImage> Fortress() {
  ArtCanvas c = Ground();
  const float l = 70, r = kW - 70, t = 60, b = kH - 60;
  // The keep in the middle: a square hall with a red gabled roof.
  c.Fill(RoundedRect(250, 130, 268, 210, 6), kOutline);
  c.Fill(RoundedRect(255, 135, 258, 200, 4), Linear({255, 135}, kStoneLight, {513, 335}, kStoneDark));
  c.Fill({{270, 150}, {498, 150}, {384, 240}}, Linear({270, 150}, Shade(kRoof, 1.2f), {498, 240}, kRoofDark));
  c.Fill({{270, 320}, {498, 320}, {384, 240}}, Linear({270, 240}, kRoofDark, {498, 320}, Shade(kRoofDark, 0.8f)));
  c.Fill({{270, 150}, {384, 240}, {270, 320}}, Shade(kRoof, 1.05f));
  c.Fill({{498, 150}, {384, 240}, {498, 320}}, Shade(kRoofDark, 0.9f));
  c.Line({270, 150}, {498, 320}, 2, kOutline);
  c.Line({498, 150}, {270, 320}, 2, kOutline);
  // A banner on the keep: the enemy's red with a white bar.
  c.Fill(Circle({384, 240}, 16, 24), kOutline);
  c.Fill(Circle({384, 240}, 13, 24), Rgb(0xD83A2A));
  c.Fill(Rect(376, 236, 16, 8), Rgb(0xF2EEE6));
  // Curtain walls, the gate at the bottom (down the screen, toward the player).
  Wall(c, {l, t}, {r, t}, 26);
  Wall(c, {r, t}, {r, b}, 26);
  Wall(c, {l, b}, {l, t}, 26);
  Wall(c, {l, b}, {330, b}, 26);
  Wall(c, {438, b}, {r, b}, 26);
  // The gatehouse: two small towers and a portcullis.
  c.Fill(RoundedRect(320, b - 30, 128, 50, 6), kOutline);
  c.Fill(RoundedRect(324, b - 26, 120, 42, 4), Linear({324, 0}, kStoneLight, {444, 0}, kStoneDark));
  c.Fill(Rect(356, b - 18, 56, 34), Rgb(0x1E1B18));
  for (float x = 360; x < 410; x += 9) c.Line({x, b - 18}, {x, b + 16}, 2, Rgb(0x4A4640));
  Tower(c, {338, b + 2}, 22);
  Tower(c, {430, b + 2}, 22);
  // Corner towers.
  for (Vec2 p : {Vec2{l, t}, Vec2{r, t}, Vec2{l, b}, Vec2{r, b}}) Tower(c, p, 50);
  c.Overlay(Worn(83u, 0.35f, kWear));
  return Shadowed(c, 8, 4, 0.5f).ToSprite("castle_fortress", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Ruins() {
  ArtCanvas c = Ground();
  const float l = 70, r = kW - 70, t = 60, b = kH - 60;
  const Color rubble = Shade(kStoneDark, 0.9f);
  // Scorch marks over the courtyard.
  for (Vec2 p : {Vec2{384, 240}, Vec2{200, 330}, Vec2{560, 180}})
    c.Fill(Circle(p, 90, 40), [p](Vec2 q) { return Color(0.08f, 0.06f, 0.05f, 0.75f * Falloff(q, p, 90)); });
  // Stumps of walls with gaps blown into them.
  Wall(c, {l, t}, {250, t}, 20);
  Wall(c, {380, t}, {r, t}, 20);
  Wall(c, {r, t}, {r, 260}, 20);
  Wall(c, {l, 330}, {l, t}, 20);
  Wall(c, {l, b}, {290, b}, 20);
  Wall(c, {520, b}, {r, b}, 20);
  // Broken tower bases: rings of stone without roofs.
  for (Vec2 p : {Vec2{l, t}, Vec2{r, t}, Vec2{l, b}, Vec2{r, b}}) {
    c.Fill(Circle(p, 50, 40), kOutline);
    c.Fill(Circle(p, 46, 40), Radial(p, 60, kStone, kStoneDark));
    c.Fill(Circle(p, 28, 32), Rgb(0x1E1B18));
  }
  // Rubble heaps where the keep stood and along the walls.
  for (int i = 0; i < 40; ++i) {
    float a = float(i) * 2.39996f;
    float d = 20 + float((i * 37) % 120);
    Vec2 p{384 + std::cos(a) * d * 1.3f, 240 + std::sin(a) * d * 0.8f};
    c.Fill(Burst(p, 5, 10 + float(i % 5), 6, uint32_t(i) * 11u + 3u), i % 3 ? rubble : kStone);
  }
  c.Overlay(Worn(89u, 0.5f, kWear));
  return Shadowed(c, 6, 4, 0.45f).ToSprite("castle_ruins", kPixelsPerUnit);
}

constexpr int kPitSize = 112;

std::shared_ptr<SpriteImage> GunPit() {
  ArtCanvas c(kPitSize, kPitSize);
  const Vec2 centre{56, 56};
  // Sandbags in a ring around a dark pit.
  for (int i = 0; i < 14; ++i) {
    float a = float(i) * (2 * kPi / 14);
    Vec2 p = centre + Vec2{std::cos(a), std::sin(a)} * 42;
    c.Fill(Ellipse(p, 11, 8, 20), kOutline);
    c.Fill(Ellipse(p, 9.5f, 6.5f, 20), Radial(p + Vec2{-3, -3}, 12, Rgb(0xB8A77F), Rgb(0x7A6B4C)));
  }
  c.Fill(Circle(centre, 32, 40), kOutline);
  c.Fill(Circle(centre, 30, 40), Radial(centre, 34, Rgb(0x4A463E), Rgb(0x2A2723)));
  c.Overlay(Worn(97u, 0.3f, kWear));
  return Shadowed(c, 3, 2, 0.45f).ToSprite("castle_gun_pit", kPixelsPerUnit);
}

} // namespace

const std::vector<std::string>& CastleArtSpriteNames() {
  static const std::vector<std::string> names{"castle_fortress", "castle_ruins", "castle_gun_pit"};
  return names;
}

void RegisterCastleArt() {
  if (Assets::Find<SpriteImage>(CastleArtSpriteNames().back())) return;
  // Only the boss stages show the castle, yet every level's template library names it: the
  // pictures are painted when first drawn, not here.
  auto add = [](const char* name, int width, int height, std::shared_ptr<SpriteImage> (*make)()) {
    Assets::Add<SpriteImage>(name, std::shared_ptr<const SpriteImage>(
                                  SpriteImage::MadeOnFirstUse(name, width, height, kPixelsPerUnit, {0.5f, 0.5f}, make)));
  };
  add("castle_fortress", kW, kH, &Fortress);
  add("castle_ruins", kW, kH, &Ruins);
  add("castle_gun_pit", kPitSize, kPitSize, &GunPit);  // last: its presence means the set is complete
}

} // namespace tf
