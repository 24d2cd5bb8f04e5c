/*
 * Paints the attack objects, rewards and button icons in code and stores them in Assets under the
 * name each sprite carries. RegisterAttackArt runs every painter once; the object painters build a
 * whole sprite themselves, while the icon glyphs only draw on a canvas that Icon prepares, shadows
 * and converts. Shapes are layered from back to front, usually a dark outline first and a slightly
 * smaller coloured shape over it. The list in AttackArtSpriteNames is kept by hand and has to
 * match the names given to the painters.
 */
#include "attacks/art/attack_art.h"

#include <cmath>
#include <memory>

#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"
#include "art/art_parts.h"

namespace tf {
namespace {

using namespace art;

constexpr float kPi = 3.14159265f;
const Color kOlive = Rgb(0x6B8E23), kOliveLight = Rgb(0x9DBB55), kOliveDark = Rgb(0x3E5414), kInk = Rgb(0x1A2010);
const Color kSteel = Rgb(0xC9D1D6), kSteelDark = Rgb(0x6A747C);

// Angles run clockwise from straight up, unlike the usual maths convention. At radius 10, 0
// degrees gives (c.x, c.y - 10) and 90 degrees gives (c.x + 10, c.y).
Vec2 Polar(Vec2 c, float r, float degrees) {
  const float a = degrees * kPi / 180;
  return {c.x + r * std::sin(a), c.y - r * std::cos(a)};
}

std::shared_ptr<SpriteImage> Blade() {
  const int S = 80;
  const Vec2 c{40, 40};
  ArtCanvas shape(S, S);
  for (int k = 0; k < 3; ++k) {
    const float a = float(k) * 120;
    // The tip at a - 8 reaches further out than the corner at a + 14, so each wing leans to one
    // side and the blade looks as if it spins. The three copies are 120 degrees apart.
    Polygon wing{Polar(c, 6, a - 60), Polar(c, 37, a - 8), Polar(c, 30, a + 14), Polar(c, 8, a + 50)};
    shape.Fill(wing, kInk);
    shape.Fill(Moved(Polygon{Polar(c, 7, a - 50), Polar(c, 34, a - 6), Polar(c, 28, a + 11), Polar(c, 9, a + 40)}, 0, 0),
               Linear(Polar(c, 30, a - 20), kSteel, c, kSteelDark));
  }
  // The hub comes after the wings because it covers their roots, which begin 6 to 10 pixels from
  // the centre.
  shape.Fill(Circle(c, 10, 32), kInk);
  shape.Fill(Circle(c, 8, 32), Radial({37, 37}, 9, kOliveLight, kOliveDark));
  shape.Fill(Circle(c, 3, 16), Rgb(0xE8F7C0));
  ArtCanvas out(S, S);
  // The glow is put on a second canvas, beneath the shadowed blade. Drawn into shape, it would
  // become part of the silhouette and cast a shadow of its own.
  out.Fill(Rect(0, 0, S, S), [c](Vec2 p) { return Color(0.7f, 1.0f, 0.5f, 0.35f * Falloff(p, c, 40)); });
  out.Composite(Shadowed(shape, 3, 2, 0.45f));
  return out.ToSprite("attack_blade", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Fireball() {
  const int W = 48, H = 72;
  ArtCanvas c(W, H);
  // A bright core ahead (up), a flame tail behind.
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    // Scaling the distance in y by 0.45 stretches the round falloff into a long flame. A pixel at
    // y = 62, 40 below the centre, is treated as y = 40, only 18 below it.
    const float tail = Falloff({p.x, 22 + (p.y - 22) * 0.45f}, {24, 22}, 22);
    const float core = Falloff(p, {24, 22}, 13);
    Color outer(1.0f, 0.35f, 0.05f, 0.85f * tail);
    // The core value blends both colour and alpha: at 0 the pixel is the orange tail with its own
    // fading alpha, at 1 it is opaque pale yellow.
    return Color::Lerp(outer, Color(1.0f, 0.95f, 0.6f, 1), core);
  });
  c.Fill(Circle({24, 22}, 9, 32), Radial({22, 20}, 10, Rgb(0xFFFDE8), Rgb(0xFFB020)));
  return c.ToSprite("attack_fireball", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Drone() {
  const int S = 72;
  ArtCanvas shape(S, S);
  const Vec2 rotors[4] = {{16, 16}, {56, 16}, {16, 56}, {56, 56}};
  for (Vec2 r : rotors) {
    shape.Line({36, 36}, r, 6, kInk);
    shape.Line({36, 36}, r, 3.5f, kOliveDark);
  }
  for (Vec2 r : rotors) {
    // The rotor disc is mostly transparent, so the arm drawn beneath it still shows through.
    shape.Fill(Circle(r, 13, 32), Color(0.85f, 0.95f, 0.8f, 0.35f));
    shape.Fill(Circle(r, 4.5f, 16), kInk);
    shape.Line({r.x - 11, r.y}, {r.x + 11, r.y}, 2.2f, Rgb(0x2A2E26));
  }
  // The body is drawn after the arms to hide the point where all four meet at (36, 36).
  shape.Fill(RoundedRect(25, 22, 22, 28, 6), kInk);
  shape.Fill(RoundedRect(26.5f, 23.5f, 19, 25, 5), Linear({26, 22}, kOliveLight, {46, 50}, kOliveDark));
  shape.Fill(Circle({36, 27}, 3.4f, 16), Rgb(0xFF3B2F));  // the eye looks ahead
  shape.Fill(Circle({35, 26}, 1.2f, 8), Color(1, 1, 1, 0.9f));
  return Shadowed(shape, 4, 2, 0.45f).ToSprite("attack_drone", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Rocket() {
  const int W = 28, H = 88;
  ArtCanvas c(W, H);
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    // The scaled y puts the brightest point lower than the 76 suggests: 70 + (85 - 70) * 0.4 = 76,
    // so the flame peaks at y = 85, close to the canvas bottom. The rocket is painted over its
    // upper part.
    const float flame = Falloff({p.x, 70 + (p.y - 70) * 0.4f}, {14, 76}, 12);
    return Color(1.0f, 0.6f, 0.15f, 0.9f * flame);
  });
  c.Fill({{14, 2}, {20, 14}, {20, 62}, {8, 62}, {8, 14}}, kInk);
  c.Fill({{14, 4}, {18.5f, 14.5f}, {18.5f, 61}, {9.5f, 61}, {9.5f, 14.5f}}, Linear({9, 0}, kOliveLight, {19, 0}, kOliveDark));
  c.Fill({{14, 4}, {18.5f, 14.5f}, {9.5f, 14.5f}}, Rgb(0xF2F2E8));
  c.Fill(Rect(9.5f, 40, 9, 3), Rgb(0xE8C547));
  // One fin is mirrored about x = 14 by the sign of s. Mirroring also reverses the order in which
  // the points wind, so this relies on Fill accepting both directions.
  for (float s : {-1.0f, 1.0f}) c.Fill({{14 + s * 4.5f, 50}, {14 + s * 11, 64}, {14 + s * 4.5f, 62}}, kOliveDark);
  c.Fill(Circle({14, 66}, 3.5f, 16), Rgb(0xFFF2B0));
  return c.ToSprite("attack_rocket", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Bomb() {
  const int W = 56, H = 72;
  ArtCanvas shape(W, H);
  // Fins come first so that the body covers their roots.
  for (float s : {-1.0f, 1.0f}) shape.Fill({{28 + s * 6, 48}, {28 + s * 18, 66}, {28 + s * 5, 62}}, kOliveDark);
  shape.Fill(Ellipse({28, 32}, 17, 24, 48), kInk);
  shape.Fill(Ellipse({28, 32}, 15.5f, 22.5f, 48), Radial({22, 24}, 24, Rgb(0x5A5F55), Rgb(0x1E201C)));
  // The band has square ends but stays inside the dark outline: at its lower edge, y = 40, the
  // outer ellipse is still about 16 pixels wide on each side of the centre, against 15.5 for the
  // band.
  shape.Fill(Rect(12.5f, 36, 31, 4), Rgb(0xE8C547));
  shape.Fill(Ellipse({22, 20}, 4, 6, 24), Color(1, 1, 1, 0.35f));
  shape.Fill(Circle({28, 8}, 3, 16), Rgb(0xFF5030));
  return Shadowed(shape, 3, 2, 0.45f).ToSprite("attack_bomb", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Gem() {
  const int S = 40;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) { return Color(0.4f, 1.0f, 0.95f, 0.45f * Falloff(p, {20, 20}, 20)); });
  c.Fill({{20, 4}, {33, 16}, {20, 36}, {7, 16}}, Rgb(0x0D4A57));
  c.Fill({{20, 6}, {31, 16}, {20, 33}, {9, 16}}, Linear({9, 6}, Rgb(0xB9FFF6), {31, 33}, Rgb(0x18A3B5)));
  // Two see-through facets, light at the upper right and dark at the lower left, tint the gradient
  // below. Their corners are shared with the gem polygon and must move with it.
  c.Fill({{20, 6}, {31, 16}, {20, 16}}, Color(1, 1, 1, 0.35f));
  c.Fill({{9, 16}, {20, 16}, {20, 33}}, Color(0, 0.2f, 0.3f, 0.25f));
  return c.ToSprite("gem", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> Sparkle() {
  const int S = 48;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    const float dx = std::abs(p.x - 24), dy = std::abs(p.y - 24);
    // The product dx * dy is zero along both axes and grows fast between them, which leaves a
    // four-pointed star. At (12, 0) the value is 1 - 0 - 0.5 = 0.5, while at (4, 4) it is already
    // below zero and is clamped to 0.
    const float star = std::max(0.0f, 1 - (dx * dy) / 18 - std::hypot(dx, dy) / 24);
    // The sum can pass 1 near the centre, where the star alone gives 1.6, so alpha is capped.
    return Color(1, 1, 0.9f, std::min(1.0f, star * 1.6f + 0.6f * Falloff(p, {24, 24}, 8)));
  });
  return c.ToSprite("sparkle", kPixelsPerUnit);
}

// --- icons: one glyph per attack and power-up, on a transparent 96 x 96 canvas ---

constexpr int kIcon = 96;
const Vec2 kMid{48, 48};

// Runs draw once, at once, on an empty canvas that lives only for this call, so a glyph must not
// keep the reference. The shadow falls 3 pixels right and 4 down, so glyphs need to leave that
// much room at those edges.
std::shared_ptr<SpriteImage> Icon(const char* name, const std::function<void(ArtCanvas&)>& draw) {
  ArtCanvas glyph(kIcon, kIcon);
  draw(glyph);
  return Shadowed(glyph, 3, 2, 0.5f).ToSprite(name, kPixelsPerUnit);
}

void ShieldGlyph(ArtCanvas& c) {
  Polygon outline{{48, 10}, {80, 22}, {76, 56}, {48, 86}, {20, 56}, {16, 22}};
  c.Fill(outline, kInk);
  c.Fill(Polygon{{48, 15}, {75, 25}, {71, 55}, {48, 80}, {25, 55}, {21, 25}}, Linear({20, 15}, Rgb(0xB8F0FF), {76, 80}, Rgb(0x2E8FB8)));
  // The highlight is the left half of the inner shield and reuses its corners, so both polygons
  // have to change together.
  c.Fill(Polygon{{48, 15}, {48, 80}, {25, 55}, {21, 25}}, Color(1, 1, 1, 0.25f));
}

void ExplosionGlyph(ArtCanvas& c) {
  // The largest burst goes first; each smaller one covers only the middle and leaves a ring of the
  // previous colour.
  c.Fill(Burst(kMid, 18, 40, 11, 7u), Rgb(0xB83A12));
  c.Fill(Burst(kMid, 14, 31, 11, 9u), Rgb(0xFF8C1A));
  c.Fill(Burst(kMid, 8, 18, 9, 3u), Rgb(0xFFF0A0));
}

void RocketGlyph(ArtCanvas& c) {
  // The rockets are 18 pixels apart and 14 wide, which leaves a gap of 4 between the outlines.
  for (float x : {30.0f, 48.0f, 66.0f}) {
    c.Fill(Polygon{{x, 12}, {x + 7, 26}, {x + 7, 66}, {x - 7, 66}, {x - 7, 26}}, kInk);
    c.Fill(Polygon{{x, 15}, {x + 5, 27}, {x + 5, 64}, {x - 5, 64}, {x - 5, 27}}, Linear({x - 5, 0}, kOliveLight, {x + 5, 0}, kOliveDark));
    c.Fill(Polygon{{x, 15}, {x + 5, 27}, {x - 5, 27}}, Rgb(0xF2F2E8));
    c.Fill(Ellipse({x, 76}, 5, 10, 20), Rgb(0xFFB020));
  }
}

void SupportGlyph(ArtCanvas& c) {
  for (float x : {28.0f, 68.0f}) {
    c.Fill(RoundedRect(x - 14, 36, 28, 40, 4), kInk);
    c.Fill(RoundedRect(x - 12, 38, 24, 36, 3), Linear({x - 12, 38}, kOliveLight, {x + 12, 74}, kOliveDark));
    c.Fill(Circle({x, 56}, 8, 24), kInk);
    c.Fill(Circle({x, 56}, 6.5f, 24), kOlive);
    c.Fill(Rect(x - 2, 20, 4, 30), kInk);
  }
  c.Fill(Polygon{{48, 12}, {58, 26}, {38, 26}}, Rgb(0xE8C547));
}

void BombGlyph(ArtCanvas& c) {
  c.Fill(Circle({46, 54}, 28, 48), kInk);
  c.Fill(Circle({46, 54}, 25, 48), Radial({38, 46}, 28, Rgb(0x6A6F65), Rgb(0x1E201C)));
  // The fuse starts about 27.8 pixels from the ball's centre, just within its radius of 28, so it
  // joins the rim without a gap.
  c.Line({60, 30}, {70, 18}, 5, Rgb(0x8A6A3A));
  c.Fill(Burst({73, 14}, 4, 10, 7, 5u), Rgb(0xFFC840));
  c.Fill(Ellipse({37, 44}, 6, 8, 20), Color(1, 1, 1, 0.3f));
}

void FireGlyph(ArtCanvas& c) {
  // The outline is concave: {40, 50} lies below both its neighbours and cuts a notch between two
  // tongues of flame. Fill therefore has to handle concave polygons.
  Polygon flame{{48, 8}, {62, 30}, {72, 52}, {66, 74}, {48, 86}, {30, 74}, {24, 52}, {36, 36}, {40, 50}};
  c.Fill(flame, Rgb(0xC0300C));
  c.Fill(Polygon{{48, 26}, {60, 46}, {62, 66}, {48, 80}, {34, 66}, {36, 50}, {42, 58}}, Rgb(0xFF8C1A));
  c.Fill(Ellipse({48, 66}, 8, 12, 24), Rgb(0xFFF0A0));
}

void DronesGlyph(ArtCanvas& c) {
  for (Vec2 r : {Vec2{24, 24}, Vec2{72, 24}, Vec2{24, 72}, Vec2{72, 72}}) {
    c.Line(kMid, r, 7, kInk);
    c.Fill(Circle(r, 15, 32), kInk);
    c.Fill(Circle(r, 12, 32), Color(0.8f, 0.9f, 0.75f, 0.9f));
  }
  c.Fill(RoundedRect(34, 34, 28, 28, 7), kInk);
  c.Fill(RoundedRect(36, 36, 24, 24, 6), Linear({36, 36}, kOliveLight, {60, 60}, kOliveDark));
  c.Fill(Circle({48, 42}, 4, 16), Rgb(0xFF3B2F));
}

void BoomerangGlyph(ArtCanvas& c) {
  for (int k = 0; k < 3; ++k) {
    const float a = float(k) * 120;
    // The wings use the same angles as Blade at larger radii, so a change to the blade's shape
    // needs repeating here for the icon to match.
    c.Fill(Polygon{Polar(kMid, 6, a - 60), Polar(kMid, 42, a - 8), Polar(kMid, 34, a + 14), Polar(kMid, 8, a + 50)}, kInk);
    c.Fill(Polygon{Polar(kMid, 8, a - 50), Polar(kMid, 38, a - 6), Polar(kMid, 31, a + 11), Polar(kMid, 10, a + 40)},
           Linear(Polar(kMid, 30, a - 20), kSteel, kMid, kSteelDark));
  }
  c.Fill(Circle(kMid, 9, 24), kOlive);
}

void PowerGlyph(ArtCanvas& c) {
  Polygon bolt{{56, 8}, {24, 54}, {44, 54}, {36, 88}, {72, 38}, {52, 38}, {62, 8}};
  c.Fill(bolt, kInk);
  c.Fill(Polygon{{55, 13}, {30, 50}, {48, 50}, {41, 79}, {66, 42}, {47, 42}, {57, 13}}, Linear({30, 13}, Rgb(0xFFF3A0), {66, 79}, Rgb(0xE04020)));
}

void HealGlyph(ArtCanvas& c) {
  // Both dark bars are drawn before either green one. Finishing one bar at a time would leave the
  // second bar's outline running across the first one's green.
  c.Fill(RoundedRect(36, 14, 24, 68, 5), kInk);
  c.Fill(RoundedRect(14, 36, 68, 24, 5), kInk);
  c.Fill(RoundedRect(39, 17, 18, 62, 4), Rgb(0x5FE06A));
  c.Fill(RoundedRect(17, 39, 62, 18, 4), Rgb(0x5FE06A));
  c.Fill(RoundedRect(39, 17, 18, 30, 4), Color(1, 1, 1, 0.25f));
}

void RapidGlyph(ArtCanvas& c) {
  // Each bullet is 20 pixels tall and the steps are 24, so 4 pixels separate one from the next.
  for (float y : {16.0f, 40.0f, 64.0f}) {
    c.Fill(Polygon{{48, y}, {56, y + 10}, {56, y + 20}, {40, y + 20}, {40, y + 10}}, kInk);
    c.Fill(Polygon{{48, y + 3}, {53, y + 11}, {53, y + 18}, {43, y + 18}, {43, y + 11}}, Rgb(0xF4F7C2));
  }
}

void SpreadGlyph(ArtCanvas& c) {
  for (float a : {-40.0f, -20.0f, 0.0f, 20.0f, 40.0f}) {
    const Vec2 base{48, 80};
    // Angles count from straight up, so 40 degrees ends near (84, 37). The light line is 2 pixels
    // shorter and thinner, which leaves a dark rim at the tip. The hub drawn last hides where the
    // lines meet.
    c.Line(base, Polar(base, 56, a), 8, kInk);
    c.Line(base, Polar(base, 54, a), 4.5f, Rgb(0xF4F7C2));
  }
  c.Fill(Circle({48, 80}, 9, 24), kOlive);
}

void LaserGlyph(ArtCanvas& c) {
  // Passing a constant 48 for y makes the falloff depend on x alone, giving an even column of
  // light instead of a round spot.
  c.Fill(Rect(36, 8, 24, 72), [](Vec2 p) { return Color(0.6f, 1.0f, 0.4f, Falloff({p.x, 48}, {48, 48}, 12)); });
  c.Fill(Rect(44, 8, 8, 72), Rgb(0xF4FFE0));
  c.Fill(RoundedRect(32, 72, 32, 16, 4), kInk);
  c.Fill(RoundedRect(34, 74, 28, 12, 3), kOlive);
}

} // namespace

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const std::vector<std::string>& AttackArtSpriteNames() {
  static const std::vector<std::string> names{
      "attack_blade", "attack_fireball", "attack_drone", "attack_rocket", "attack_bomb",   "gem",
      "sparkle",      "icon_shield",     "icon_explosion", "icon_rockets", "icon_support", "icon_bomb",
      "icon_fire",    "icon_drones",     "icon_boomerang", "icon_power",   "icon_heal",    "icon_rapid",
      "icon_spread",  "icon_laser"};
  return names;
}

void RegisterAttackArt() {
  auto add = [](std::shared_ptr<SpriteImage> s) {
    // The name is copied out before s is moved. Reading s->name inside the call could happen after
    // the move, because the order in which arguments are evaluated is not fixed.
    std::string name = s->name;
    Assets::Add<SpriteImage>(std::move(name), std::shared_ptr<const SpriteImage>(std::move(s)));
  };
  add(Blade());
  add(Fireball());
  add(Drone());
  add(Rocket());
  add(Bomb());
  add(Gem());
  add(Sparkle());
  add(Icon("icon_shield", ShieldGlyph));
  add(Icon("icon_explosion", ExplosionGlyph));
  add(Icon("icon_rockets", RocketGlyph));
  add(Icon("icon_support", SupportGlyph));
  add(Icon("icon_bomb", BombGlyph));
  add(Icon("icon_fire", FireGlyph));
  add(Icon("icon_drones", DronesGlyph));
  add(Icon("icon_boomerang", BoomerangGlyph));
  add(Icon("icon_power", PowerGlyph));
  add(Icon("icon_heal", HealGlyph));
  add(Icon("icon_rapid", RapidGlyph));
  add(Icon("icon_spread", SpreadGlyph));
  add(Icon("icon_laser", LaserGlyph));
}

} // namespace tf
