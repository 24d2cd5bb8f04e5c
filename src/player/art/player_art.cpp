#include "player/art/player_art.h"

#include <cmath>
#include <memory>

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"

namespace tf {
namespace {

using namespace art;

// The tint of worn paint on this side's vehicles.
const Color kPlayerWear = Color(0.04f, 0.05f, 0.02f);

// The heavy tank's colours: a darker forest olive with sand trim, still the player's side.
const Color kBase = Rgb(0x56703A), kLight = Rgb(0x7E9A56), kDark = Rgb(0x394C24), kOutline = Rgb(0x1C2410);
const Color kSand = Rgb(0xD8C68A), kSandDark = Rgb(0xA38F55), kTrack = Rgb(0x2F302B), kTrackLight = Rgb(0x57584E);

std::shared_ptr<SpriteImage> HeavyHull() {
  const int W = 104, H = 120;
  ArtCanvas shape(W, H);
  // Wide tracks, half hidden under armoured side skirts.
  for (float x : {6.0f, 76.0f}) {
    shape.Fill(RoundedRect(x - 1, 5, 24, 110, 5), kOutline);
    shape.Fill(RoundedRect(x, 6, 22, 108, 4.5f), Linear({x, 0}, kTrackLight, {x + 22, 0}, kTrack));
    for (float y = 9; y < 112; y += 6) shape.Line({x + 1.5f, y}, {x + 20.5f, y}, 2.2f, Shade(kTrack, 0.55f));
  }
  for (float x : {12.0f, 78.0f}) {
    shape.Fill(RoundedRect(x - 1, 17, 16, 86, 3), kOutline);
    shape.Fill(RoundedRect(x, 18, 14, 84, 2.5f), Linear({x, 0}, kLight, {x + 14, 0}, kDark));
    for (float y = 30; y < 100; y += 18) shape.Line({x + 2, y}, {x + 12, y}, 1.4f, kDark);
  }
  // The hull: a long box with a sloped nose and a sand stripe.
  Polygon outer{{30, 6.5f}, {74, 6.5f}, {80.5f, 18}, {80.5f, 108}, {74, 114.5f}, {30, 114.5f}, {23.5f, 108}, {23.5f, 18}};
  Polygon body{{31, 8}, {73, 8}, {79, 19}, {79, 107}, {73, 113}, {31, 113}, {25, 107}, {25, 19}};
  shape.Fill(outer, kOutline);
  shape.Fill(body, Linear({25, 8}, kLight, {79, 100}, kDark));
  shape.Fill({{32, 10}, {72, 10}, {76, 22}, {28, 22}}, Linear({0, 10}, Shade(kLight, 1.12f), {0, 22}, kBase));
  shape.Fill(Rect(26, 24, 52, 4), kSand);
  shape.Fill(Rect(26, 28, 52, 1.2f), kSandDark);
  // Rear engine deck with two exhausts.
  shape.Fill(RoundedRect(32, 88, 40, 20, 3), Shade(kDark, 0.85f));
  for (float x = 35; x < 70; x += 5) shape.Line({x, 91}, {x, 105}, 1.7f, kOutline);
  shape.Fill(Circle({36, 110}, 3, 16), Rgb(0x2A2A26));
  shape.Fill(Circle({68, 110}, 3, 16), Rgb(0x2A2A26));
  // Headlights and a sand chevron.
  shape.Fill(Circle({33, 14}, 2.6f, 16), Rgb(0xF4EFB0));
  shape.Fill(Circle({71, 14}, 2.6f, 16), Rgb(0xF4EFB0));
  shape.Fill({{42, 38}, {52, 33}, {62, 38}, {62, 42}, {52, 37}, {42, 42}}, kSand);
  shape.Overlay(Worn(41u, 0.35f, kPlayerWear));
  return Shadowed(shape, 4, 2, 0.5f).ToSprite("tank_heavy_hull", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> HeavyTurret() {
  const int W = 72, H = 128;
  const Vec2 ring{36, 88};
  ArtCanvas shape(W, H);
  // Twin barrels.
  for (float x : {25.0f, 40.0f}) {
    shape.Fill(RoundedRect(x - 0.5f, 6, 8, 70, 2.5f), kOutline);
    shape.Fill(RoundedRect(x + 0.75f, 12, 5.5f, 62, 2), Linear({x, 0}, kLight, {x + 7, 0}, kDark));
    shape.Fill(RoundedRect(x - 1.5f, 6, 10, 8, 2), Linear({x, 0}, kBase, {x + 8, 0}, Shade(kDark, 0.7f)));
    shape.Line({x + 2, 16}, {x + 2, 70}, 1.0f, Color(1, 1, 0.85f, 0.25f));
  }
  // A broad, angular turret with a sand band.
  Polygon outer{{18.5f, 63.5f}, {53.5f, 63.5f}, {62.5f, 76}, {62.5f, 102}, {52, 112.5f}, {20, 112.5f}, {9.5f, 102}, {9.5f, 76}};
  Polygon body{{19, 65}, {53, 65}, {61, 76.5f}, {61, 101.5f}, {51.5f, 111}, {20.5f, 111}, {11, 101.5f}, {11, 76.5f}};
  shape.Fill(outer, kOutline);
  shape.Fill(body, Linear({11, 65}, Shade(kLight, 1.06f), {61, 111}, kDark));
  shape.Fill(Rect(11.5f, 80, 49, 5), kSand);
  shape.Fill(Rect(11.5f, 85, 49, 1.3f), kSandDark);
  // Hatch and periscope.
  shape.Fill(Circle({45, 97}, 6.5f, 24), kOutline);
  shape.Fill(Circle({45, 97}, 5.2f, 24), Radial({43, 95}, 6, kLight, kBase));
  shape.Fill(Circle({45, 97}, 1.8f, 12), kDark);
  shape.Fill(RoundedRect(22, 92, 9, 6, 1.5f), Rgb(0x20261A));
  shape.Fill(Rect(23.5f, 93.5f, 6, 2), Rgb(0x9FD3E8));
  shape.Overlay(Worn(57u, 0.3f, kPlayerWear));
  return Shadowed(shape, 3, 2, 0.45f).ToSprite("tank_heavy_turret", kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

std::shared_ptr<SpriteImage> HeavyShell() {
  const int W = 24, H = 48;
  ArtCanvas c(W, H);
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    float g = Falloff({p.x, p.y * 0.5f}, {12, 12}, 12);
    return Color(0.55f, 1.0f, 0.45f, 0.55f * g);
  });
  c.Fill({{12, 3}, {17, 12}, {17, 40}, {7, 40}, {7, 12}}, Rgb(0x2A300E));
  c.Fill({{12, 4.5f}, {16, 12.5f}, {16, 39}, {8, 39}, {8, 12.5f}}, Linear({8, 0}, Rgb(0xF4F7C2), {16, 0}, Rgb(0xA8A63A)));
  c.Fill(Rect(8, 30, 8, 9), Linear({8, 0}, Rgb(0xC9C46A), {16, 0}, Rgb(0x6E6C22)));
  c.Fill(Rect(7.5f, 40, 9, 5), Color(0.6f, 1.0f, 0.4f, 0.75f));
  return c.ToSprite("bullet_player_heavy", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> EnemyShell() {
  // A glowing shell: an orange halo, a near-black outline and a hot yellow-white body, so that it
  // reads on light and dark ground alike (the grey body was lost on concrete and rock).
  const int W = 24, H = 44;
  ArtCanvas c(W, H);
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    float g = Falloff({p.x, p.y * 0.55f}, {12, 12}, 12);
    return Color(1.0f, 0.35f, 0.1f, 0.7f * g);
  });
  // Nose up like every sprite; fired down, the game turns it.
  c.Fill({{12, 2}, {18, 11}, {18, 39}, {6, 39}, {6, 11}}, Color(0.08f, 0.05f, 0.04f, 0.95f));
  c.Fill({{12, 4.5f}, {16, 11.5f}, {16, 37}, {8, 37}, {8, 11.5f}}, Linear({8, 0}, Rgb(0xFFF6C8), {16, 0}, Rgb(0xFFB02E)));
  c.Fill({{12, 4.5f}, {16, 11.5f}, {8, 11.5f}}, Rgb(0xFF4A2C));
  c.Fill(Rect(8, 29, 8, 2.5f), Rgb(0xFF4A2C));
  return c.ToSprite("bullet_enemy_shell", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> EnemyOrb() {
  const int S = 40;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float glow = Falloff(p, {20, 20}, 20);
    float core = Falloff(p, {18, 18}, 8);
    return Color::Lerp(Color(0.65f, 0.2f, 1.0f, glow * 0.8f), Color(1.0f, 0.9f, 1.0f, 1), core);
  });
  // A near-black rim keeps the orb apart from light ground; its pale core from dark ground.
  c.Fill(Circle({20, 20}, 12.5f, 44), Color(0.06f, 0.02f, 0.10f, 0.95f));
  c.Fill(Circle({20, 20}, 10, 40), Radial({18, 18}, 10, Rgb(0xFFFFFF), Rgb(0x9A3BF2)));
  c.Fill(Circle({20, 20}, 10, 40), [](Vec2 p) {
    float n = Fractal(p.x / 4.0f, p.y / 4.0f, 16, 2, 91);
    return Color(0.3f, 0.0f, 0.5f, std::max(0.0f, n - 0.5f));
  });
  c.Fill(Circle({16.5f, 16}, 3, 16), Color(1, 1, 1, 0.85f));
  return c.ToSprite("bullet_enemy_orb", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> ShieldBubble() {
  const int S = 192;
  const Vec2 centre{96, 96};
  ArtCanvas c(S, S);
  c.Fill(Circle(centre, 94, 96), [centre](Vec2 p) {
    float r = (p - centre).Length() / 94;
    // Faint inside, a bright rim, a highlight at the upper left.
    float rim = std::pow(Clamp01(r), 6.0f);
    float shine = Falloff(p, {62, 58}, 30) * 0.35f;
    return Color(0.55f, 0.9f, 1.0f, 0.10f + 0.65f * rim + shine);
  });
  return c.ToSprite("shield_bubble", kPixelsPerUnit);
}

} // namespace

// The metal ball some tanks swing in front of them: a dark steel sphere with studs and a highlight.
std::shared_ptr<SpriteImage> MetalBall() {
  const int S = 72;
  const Vec2 centre{36, 36};
  ArtCanvas c(S, S);
  c.Fill(Circle(centre, 33, 64), Rgb(0x1A1C1E));
  c.Fill(Circle(centre, 31, 64), [centre](Vec2 p) {
    float shine = Falloff(p, {26, 24}, 26);
    float edge = Clamp01((p - centre).Length() / 31);
    float v = 0.30f + 0.55f * shine - 0.18f * edge * edge;
    return Color(v, v * 1.02f, v * 1.06f, 1);
  });
  for (int i = 0; i < 8; ++i) {
    const float a = float(i) * 0.785398f;
    const Vec2 stud = centre + Vec2{std::cos(a), std::sin(a)} * 22;
    c.Fill(Circle(stud, 4.2f, 16), Rgb(0x2A2D31));
    c.Fill(Circle(stud + Vec2{-1, -1}, 2.2f, 12), Rgb(0x9AA3AD));
  }
  return c.ToSprite("weapon_metal_ball", kPixelsPerUnit);
}

// The electric field around a tank: a ring of jagged blue-white arcs over a faint glow.
std::shared_ptr<SpriteImage> ElectricField() {
  const int S = 256;
  const Vec2 centre{128, 128};
  ArtCanvas c(S, S);
  c.Fill(Circle(centre, 126, 96), [centre](Vec2 p) {
    float r = Clamp01((p - centre).Length() / 126);
    float glow = std::pow(r, 5.0f) * 0.55f + 0.06f;
    return Color(0.45f, 0.75f, 1.0f, glow);
  });
  // Arcs: a zigzag around the rim and a few bolts reaching inward.
  uint32_t seed = 0x5eed;
  auto rnd = [&seed]() {
    seed = seed * 1664525u + 1013904223u;
    return float((seed >> 8) & 0xffff) / 65535.0f;
  };
  Vec2 last = centre + Vec2{118, 0};
  for (int i = 1; i <= 48; ++i) {
    const float a = float(i) / 48 * 6.283185f;
    const float r = 104 + rnd() * 20;
    const Vec2 next = centre + Vec2{std::cos(a), std::sin(a)} * r;
    c.Line(last, next, 5, Color(0.55f, 0.85f, 1.0f, 0.55f));
    c.Line(last, next, 2, Color(0.95f, 0.98f, 1.0f, 1));
    last = next;
  }
  for (int i = 0; i < 6; ++i) {
    const float a = float(i) * 1.047f + 0.3f;
    Vec2 from = centre + Vec2{std::cos(a), std::sin(a)} * 112;
    for (int k = 0; k < 3; ++k) {
      const float b = a + (rnd() - 0.5f) * 0.5f;
      const Vec2 to = centre + Vec2{std::cos(b), std::sin(b)} * (88 - 12 * float(k));
      c.Line(from, to, 3, Color(0.7f, 0.9f, 1.0f, 0.8f));
      from = to;
    }
  }
  return c.ToSprite("weapon_field", kPixelsPerUnit);
}

const std::vector<std::string>& PlayerArtSpriteNames() {
  static const std::vector<std::string> names{"tank_heavy_hull",    "tank_heavy_turret", "bullet_player_heavy",
                                              "bullet_enemy_shell", "bullet_enemy_orb",  "shield_bubble",
                                              "weapon_metal_ball",  "weapon_field"};
  return names;
}

void RegisterPlayerArt() {
  auto add = [](std::shared_ptr<SpriteImage> s) {
    std::string name = s->name;  // before the move: argument order is unspecified
    Assets::Add<SpriteImage>(std::move(name), std::shared_ptr<const SpriteImage>(std::move(s)));
  };
  add(HeavyHull());
  add(HeavyTurret());
  add(HeavyShell());
  add(EnemyShell());
  add(EnemyOrb());
  add(ShieldBubble());
  add(MetalBall());
  add(ElectricField());
}

} // namespace tf
