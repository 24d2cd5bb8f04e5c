/*
 * Paints ten sprites in code and stores them in Assets under fixed names. Each builder sets up a
 * pixel canvas with y growing downward, lays shapes from back to front so that later fills cover
 * earlier ones, and converts the result to a named sprite; several add a shadow just before that.
 * RegisterHazardArt runs the builders in the order of HazardArtSpriteNames and uses the last name
 * in that list to tell whether the work is already done.
 */
#include "enemies/art/hazard_art.h"

#include <cmath>
#include <memory>

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"

namespace tf {
namespace {

using namespace art;

// Palette shared by the steel and red pieces; the drum, missile and bomb set their own body
// colours locally.
const Color kHazardOutline = Rgb(0x1B1D21);
const Color kSteel = Rgb(0x7C8187);
const Color kSteelLight = Rgb(0xB3B8BD);
const Color kSteelDark = Rgb(0x4A4F55);
const Color kRed = Rgb(0xD83A2A);
const Color kRedDark = Rgb(0x8C2219);

// The disc is centred at 30 rather than 32, which leaves 10 pixels free on the right and bottom
// but 6 on the left and top, room for the shadow offset of 3 and 2.
std::shared_ptr<SpriteImage> Mine() {
  const int S = 64;
  const Vec2 c{30, 30};
  ArtCanvas shape(S, S);
  shape.Fill(Circle(c, 24), kHazardOutline);
  shape.Fill(Circle(c, 22.5f), Radial({24, 22}, 30, kSteelLight, kSteelDark));
  // Bolts round the rim, a pressure plate in the middle.
  for (int k = 0; k < 8; ++k) {
    // Bolts sit 45 degrees apart at radius 18, between the plate's edge at 10.5 and the rim at
    // 22.5; k = 1 lands near (42.7, 42.7).
    const float a = float(k) * 45 * kDegToRad;
    shape.Fill(Circle(c + Vec2{std::cos(a), std::sin(a)} * 18, 1.8f, 10), kHazardOutline);
  }
  shape.Fill(Circle(c, 10.5f), kHazardOutline);
  shape.Fill(Circle(c, 9), Radial({27, 27}, 11, Rgb(0xFF6A4A), kRedDark));
  shape.Fill(Circle({27, 27}, 3, 12), Color(1, 1, 1, 0.45f));
  shape.Overlay(Worn(91u, 0.3f, Color(0.05f, 0.04f, 0.03f)));
  // The pivot is a fraction of the canvas measured from the bottom, so y is flipped: centre 30 of
  // 64 gives (0.469, 0.531). Moving the centre keeps the pivot on it, because both come from c.
  return Shadowed(shape, 3, 2, 0.4f).ToSprite("hazard_mine", kPixelsPerUnit, {c.x / S, 1 - c.y / S});
}

// Intact and wrecked versions share all the geometry up to the pit and differ there just in colour
// and wear, so one can replace the other without a jump in outline.
void Emplacement(ArtCanvas& shape, bool wrecked) {
  const Polygon octagon{{30, 6}, {70, 6}, {94, 30}, {94, 70}, {70, 94}, {30, 94}, {6, 70}, {6, 30}};
  // Shifted one pixel up and left, the dark octagon shows as an edge on those sides alone, since
  // the next fill covers the rest.
  shape.Fill(Moved(octagon, -1, -1), kHazardOutline);
  shape.Fill(octagon, Linear({6, 6}, wrecked ? Rgb(0x6F6A62) : Rgb(0xA9A396), {94, 94},
                             wrecked ? Rgb(0x35312C) : Rgb(0x6D685F)));
  // Sandbag ring and the gun pit.
  shape.Fill(Circle({50, 50}, 33), Shade(wrecked ? Rgb(0x4A443C) : Rgb(0x8F8674), 0.85f));
  for (int k = 0; k < 14; ++k) {
    // Fourteen bags divide the circle into steps of about 25.7 degrees. The ellipses are moved
    // round the ring but not rotated.
    const float a = float(k) * (360.0f / 14) * kDegToRad;
    Vec2 p = Vec2{50, 50} + Vec2{std::cos(a), std::sin(a)} * 30;
    shape.Fill(Ellipse(p, 6.5f, 4.5f, 16), wrecked ? Rgb(0x3C362F) : Rgb(0xB4A88C));
  }
  shape.Fill(Circle({50, 50}, 22), wrecked ? Rgb(0x1A1816) : Rgb(0x4B4740));
  shape.Overlay(Worn(wrecked ? 77u : 75u, wrecked ? 0.6f : 0.35f, Color(0.05f, 0.04f, 0.03f)));
  if (wrecked) {
    shape.Fill(Burst({50, 50}, 10, 26, 11, 5u), Color(0.05f, 0.04f, 0.04f, 0.85f));
    shape.Fill(Circle({48, 52}, 5), Rgb(0xFF7A2A, 0.7f));
  }
}

std::shared_ptr<SpriteImage> TowerBase(bool wrecked) {
  ArtCanvas shape(100, 100);
  Emplacement(shape, wrecked);
  return Shadowed(shape, 5, 3, 0.4f).ToSprite(wrecked ? "hazard_tower_wreck" : "hazard_tower_base", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> TowerGun() {
  const int W = 64, H = 90;
  ArtCanvas shape(W, H);
  // Two launch tubes forward (up) of a round mount.
  for (float x : {18.0f, 38.0f}) {
    shape.Fill(RoundedRect(x - 1, 5, 10, 50, 3), kHazardOutline);
    shape.Fill(RoundedRect(x, 6, 8, 48, 2.5f), Linear({x, 0}, kSteelLight, {x + 8, 0}, kSteelDark));
    shape.Fill(Circle({x + 4, 9}, 3, 12), Rgb(0x1A1A1A));
    shape.Line({x + 1, 24}, {x + 7, 24}, 1.5f, kRed);
  }
  // The mount is painted after the tubes and hides their rear ends: its outline starts at y = 41,
  // while the tubes run down to y = 55.
  shape.Fill(Circle({32, 60}, 19), kHazardOutline);
  shape.Fill(Circle({32, 60}, 17.5f), Radial({27, 54}, 22, kSteelLight, kSteelDark));
  shape.Fill(RoundedRect(24, 55, 16, 10, 2), kRed);
  shape.Fill(Circle({32, 60}, 3, 12), kHazardOutline);
  // The pivot must match the mount's centre at (32, 60): half of the width 64, and 1 - 60/90 =
  // 0.333 from the bottom. Change the mount or the canvas height and this has to follow, or the
  // gun will swing off its mount.
  return Shadowed(shape, 4, 2, 0.4f).ToSprite("hazard_tower_gun", kPixelsPerUnit, {0.5f, 1 - 60.0f / H});
}

std::shared_ptr<SpriteImage> Mark() {
  const int S = 80;
  const Vec2 c{40, 40};
  ArtCanvas c2(S, S);
  // A target cross in a ring with a soft glow; white, tinted red by the barrage.
  c2.Fill(Circle(c, 38), [c](Vec2 p) { return Color(1, 1, 1, 0.25f * Falloff(p, c, 38)); });
  Polygon ring = Circle(c, 30);
  Polygon inner = Circle(c, 26);
  // Going out along the outer circle and back along the inner one in reverse makes a single
  // outline, so the fill stays between radius 26 and 30 and leaves the glow in the middle visible.
  ring.insert(ring.end(), inner.rbegin(), inner.rend());
  c2.Fill(ring, Color(1, 1, 1, 0.95f));
  for (Vec2 d : {Vec2{1, 0}, Vec2{0, 1}}) c2.Line(c - d * 36, c + d * 36, 3.5f, Color(1, 1, 1, 0.95f));
  c2.Fill(Circle(c, 5), Color(1, 1, 1, 1));
  return c2.ToSprite("hazard_mark", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Rocket() {
  const int W = 24, H = 64;
  ArtCanvas c(W, H);
  // Flame at the tail (bottom), then body, fins and a red nose.
  c.Fill(Ellipse({12, 54}, 6, 10, 24), [](Vec2 p) {
    // t runs from 0 at the flame's top (y = 44) to 1 at its tip (y = 64). Halfway, at y = 54, the
    // colour is (1, 0.6, 0.15) with alpha 0.55, so it reddens and fades towards the tip.
    const float t = Clamp01((p.y - 44) / 20);
    return Color(1, 0.85f - 0.5f * t, 0.3f - 0.3f * t, 0.95f - 0.8f * t);
  });
  c.Fill({{12, 2}, {17, 12}, {17, 46}, {7, 46}, {7, 12}}, kHazardOutline);
  c.Fill({{12, 4}, {15.5f, 12}, {15.5f, 45}, {8.5f, 45}, {8.5f, 12}}, Linear({8, 0}, kSteelLight, {16, 0}, kSteelDark));
  c.Fill({{12, 3}, {15.5f, 12}, {8.5f, 12}}, kRed);
  c.Fill({{7, 36}, {2, 46}, {7, 46}}, kRedDark);
  c.Fill({{17, 36}, {22, 46}, {17, 46}}, kRedDark);
  return c.ToSprite("hazard_rocket", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Drum() {
  const int S = 56;
  const Vec2 c{27, 27};
  ArtCanvas shape(S, S);
  shape.Fill(Circle(c, 23), kHazardOutline);
  shape.Fill(Circle(c, 21.5f), Radial({20, 19}, 30, Rgb(0xE8B23A), Rgb(0x9A6212)));
  // Hazard stripes on the lid, a rim, the bung.
  Polygon lid = Circle(c, 16);
  shape.Fill(lid, Rgb(0x2A2622));
  for (float k = -24; k <= 24; k += 8) shape.Line({c.x + k - 12, c.y + 14}, {c.x + k + 12, c.y - 14}, 4, Rgb(0xF0C23A));
  // This band repeats the body's gradient and goes on after the stripes, covering the parts of
  // them between radius 16 and 22; painted earlier, it would be crossed by them.
  Polygon outside = Circle(c, 22);
  Polygon hole = Circle(c, 16);
  outside.insert(outside.end(), hole.rbegin(), hole.rend());
  shape.Fill(outside, Radial({20, 19}, 30, Rgb(0xE8B23A), Rgb(0x9A6212)));
  shape.Fill(Circle({35, 20}, 3.5f, 12), kHazardOutline);
  shape.Fill(Circle({35, 20}, 2.2f, 12), kSteelLight);
  shape.Overlay(Worn(33u, 0.35f, Color(0.1f, 0.06f, 0.02f)));
  return Shadowed(shape, 3, 2, 0.45f).ToSprite("hazard_drum", kPixelsPerUnit, {c.x / S, 1 - c.y / S});
}

std::shared_ptr<SpriteImage> Missile() {
  const int W = 28, H = 72;
  ArtCanvas c(W, H);
  c.Fill(Ellipse({14, 62}, 5, 9, 20), [](Vec2 p) {
    // Same scheme as the rocket's flame, scaled to this ellipse: y = 53 gives 0 and y = 71 gives
    // 1.
    const float t = Clamp01((p.y - 53) / 18);
    return Color(1, 0.9f - 0.5f * t, 0.45f - 0.4f * t, 0.95f - 0.85f * t);
  });
  const Color olive = Rgb(0x7A8A3A), oliveDark = Rgb(0x4A5522), oliveLight = Rgb(0xA9B86A);
  c.Fill({{14, 2}, {19.5f, 14}, {19.5f, 54}, {8.5f, 54}, {8.5f, 14}}, kHazardOutline);
  c.Fill({{14, 4}, {18, 14}, {18, 53}, {10, 53}, {10, 14}}, Linear({10, 0}, oliveLight, {18, 0}, oliveDark));
  c.Fill({{14, 3}, {18, 13}, {10, 13}}, Rgb(0xE8E2C8));
  c.Fill({{8.5f, 40}, {2, 54}, {8.5f, 54}}, olive);
  c.Fill({{19.5f, 40}, {26, 54}, {19.5f, 54}}, olive);
  c.Line({10, 24}, {18, 24}, 1.5f, Rgb(0xF2D14A));
  return c.ToSprite("hazard_missile", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Bomb() {
  const int W = 64, H = 112;
  ArtCanvas shape(W, H);
  const Color oliveDark = Rgb(0x38421E), oliveLight = Rgb(0x9DAE62);
  // Tail fins (bottom), a fat body, a blunt nose with a yellow band.
  shape.Fill({{10, 108}, {32, 84}, {54, 108}}, kHazardOutline);
  shape.Fill({{13, 106}, {32, 87}, {51, 106}}, oliveDark);
  shape.Fill(Ellipse({32, 50}, 19, 42, 48), kHazardOutline);
  shape.Fill(Ellipse({32, 50}, 17.5f, 40.5f, 48), Linear({15, 0}, oliveLight, {50, 0}, oliveDark));
  shape.Fill(RoundedRect(15, 24, 34, 6, 2), Rgb(0xE8C23A));
  shape.Fill(RoundedRect(15, 74, 34, 4, 1.5f), Rgb(0xE8C23A));
  shape.Fill(Ellipse({25, 40}, 4, 16, 20), Color(1, 1, 1, 0.22f));
  return Shadowed(shape, 6, 3, 0.4f).ToSprite("hazard_bomb", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> RainSpot() {
  const int S = 48;
  const Vec2 c{24, 24};
  ArtCanvas spot(S, S);
  // A wet splash: a pale ring and a soft, slightly darker middle.
  spot.Fill(Ellipse(c, 22, 16, 40), [c](Vec2 p) {
    const Vec2 d = p - c;
    // Stretching y by 22/16 turns the ellipse into a circle, so r is 0 at the centre and 1 along
    // the whole edge.
    const float r = Vec2{d.x, d.y * (22.0f / 16.0f)}.Length() / 22;
    // A bell curve peaking at r = 0.8: alpha is 0.8 there, about 0.25 at the centre and 0.28 at
    // the edge. The base is negative inside the ring, which pow accepts because the exponent is a
    // whole number.
    const float ring = std::exp(-std::pow((r - 0.8f) / 0.12f, 2.0f));
    return Color(0.75f, 0.85f, 0.95f, 0.25f + 0.55f * ring);
  });
  return spot.ToSprite("hazard_rain_spot", kPixelsPerUnit);
}

} // namespace

// Built on the first call and kept for the program's life, so the reference stays valid. The names
// must equal those the builders pass to ToSprite, and the last entry must be the sprite added
// last.
const std::vector<std::string>& HazardArtSpriteNames() {
  static const std::vector<std::string> names{"hazard_mine",   "hazard_tower_base", "hazard_tower_gun",
                                              "hazard_tower_wreck", "hazard_mark", "hazard_rocket",
                                              "hazard_drum",   "hazard_missile",    "hazard_bomb",
                                              "hazard_rain_spot"};
  return names;
}

void RegisterHazardArt() {
  // Looks up one name instead of ten. After Assets is cleared the lookup fails and the whole set
  // is drawn again.
  if (Assets::Find<SpriteImage>(HazardArtSpriteNames().back())) return;
  auto add = [](std::shared_ptr<SpriteImage> s) {
    // The name is copied out first because s is moved from in the next statement, and argument
    // evaluation order is not fixed.
    std::string name = s->name;
    Assets::Add<SpriteImage>(std::move(name), std::shared_ptr<const SpriteImage>(std::move(s)));
  };
  add(Mine());
  add(TowerBase(false));
  add(TowerGun());
  add(TowerBase(true));
  add(Mark());
  add(Rocket());
  add(Drum());
  add(Missile());
  add(Bomb());
  add(RainSpot());  // last: its presence means the set is complete
}

} // namespace tf
