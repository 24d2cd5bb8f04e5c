/*
 * Paints the enemy side's sprites from simple shapes and registers them in Assets. A vehicle's
 * painter works on its own canvas, in pixels with y running down, and layers from back to front:
 * outline shapes, slightly smaller fills, details, wear, then a cast shadow and the conversion to
 * a named sprite. Hulls and turrets are separate sprites so that a turret can turn, and each
 * turret's pivot therefore lies on its ring. The colours come largely from three steel palettes.
 * RegisterEnemyArt runs the painters together, unless the last sprite of the set is already in
 * Assets.
 */
#include "enemies/art/enemy_art.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "art/art_parts.h"
#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"

namespace tf {
namespace {

using namespace art;

// The tint of worn paint on this side's vehicles.
const Color kEnemyWear = Color(0.04f, 0.04f, 0.05f);

// One palette for a whole vehicle. The functions below fill it with positional brace lists, so the
// order of the members is part of the contract: swapping two of them would recolour vehicles
// without a compile error.
struct Steel {
  Color base, light, dark, outline, accent, accentDark, track, trackLight;
};

// The enemy side: grey steel with red markings, one shade per kind so that kinds read apart.
Steel ScoutSteel() {
  // The lightest of the three palettes, shared by the scout's hull and turret and the kamikaze.
  return {Rgb(0x8E9399), Rgb(0xBFC4C9), Rgb(0x5E636A), Rgb(0x23262B), Rgb(0xD83A2A), Rgb(0x8C2219), Rgb(0x2E2F33),
          Rgb(0x595B60)};
}
Steel HeavySteel() {
  // The darkest palette, used for the heavy's hull and turret.
  return {Rgb(0x5D636A), Rgb(0x8A9096), Rgb(0x3C4147), Rgb(0x15171A), Rgb(0xB8281C), Rgb(0x741812), Rgb(0x26272B),
          Rgb(0x4A4C51)};
}
Steel GunnerSteel() {
  // Between the other two in brightness; the helicopter's body uses it as well as the gunner.
  return {Rgb(0x7A7E83), Rgb(0xA6AAAE), Rgb(0x4E5257), Rgb(0x1F2226), Rgb(0xC8322A), Rgb(0x7E1F18), Rgb(0x2B2C30),
          Rgb(0x53555A)};
}

/// A pair of tracks, `width` pixels wide, at the left edges `xs`, from `top` to `bottom`.
void Tracks(ArtCanvas& c, std::initializer_list<float> xs, float top, float bottom, float width, const Steel& s,
            float linkStep = 5.5f) {
  // Each x is a track's left edge, not its centre. Callers paint the tracks before the hull so
  // that the hull covers their inner edges: the scout's left track spans 5 to 17 and its hull
  // outline begins at 12.5.
  for (float x : xs) {
    c.Fill(RoundedRect(x - 1, top - 1, width + 2, bottom - top + 2, 4.5f), s.outline);
    // Both ends of the gradient share y = 0, so it runs purely across the track, light on the left
    // and dark on the right.
    c.Fill(RoundedRect(x, top, width, bottom - top, 4), Linear({x, 0}, s.trackLight, {x + width, 0}, s.track));
    // Links start 3 pixels below the top and stop short of the bottom's rounding. For the scout, 8
    // to 82 in steps of 5 gives 14 links from y = 11 to 76. `linkStep` must be positive or the
    // loop would not end.
    for (float y = top + 3; y < bottom - 2; y += linkStep)
      c.Line({x + 1.5f, y}, {x + width - 1.5f, y}, 2.0f, Shade(s.track, 0.55f));
  }
}

/// A barrel from `base` to `tip` (pixels), `width` wide, with its outline and a highlight.
void Barrel(ArtCanvas& c, Vec2 base, Vec2 tip, float width, const Steel& s) {
  // Three pixels wider than the barrel, which leaves an outline of 1.5 on either side.
  c.Line(base, tip, width + 3, s.outline);
  c.Line(base, tip, width, s.base);
  Vec2 d = (tip - base).Normalized();
  // `d` turned by a quarter, so the highlight keeps its offset from the centre line on slanted
  // barrels too, such as the heavy's outer pair. This needs `base` and `tip` to be different
  // points.
  Vec2 side{-d.y, d.x};
  // The highlight ends 2 pixels before the tip and is at least 1 pixel wide, a minimum that takes
  // effect for barrels narrower than about 3.3.
  c.Line(base + side * (width * 0.2f), tip + side * (width * 0.2f) + d * -2.0f, std::max(1.0f, width * 0.3f),
         Shade(s.light, 1.05f));
}

// The scout's hull without its turret, with the nose toward the top of the canvas. Everything is
// mirrored about x = 32, the middle of the 64-pixel width.
std::shared_ptr<SpriteImage> ScoutHull() {
  const Steel s = ScoutSteel();
  const int W = 64, H = 88;
  ArtCanvas shape(W, H);
  Tracks(shape, {5, 47}, 8, 82, 12, s, 5);
  // A narrow, wedge-nosed hull.
  Polygon outer{{20, 4.5f}, {44, 4.5f}, {51.5f, 17}, {51.5f, 78}, {45, 85.5f}, {19, 85.5f}, {12.5f, 78}, {12.5f, 17}};
  // The same corners as `outer` moved in by about 1.5 pixels, so the part of `outer` left showing
  // is the outline. Move a corner in both lists or the outline becomes uneven.
  Polygon body{{21, 6}, {43, 6}, {50, 17.5f}, {50, 77.5f}, {44.5f, 84}, {19.5f, 84}, {14, 77.5f}, {14, 17.5f}};
  shape.Fill(outer, s.outline);
  shape.Fill(body, Linear({14, 6}, s.light, {50, 80}, s.dark));
  shape.Fill({{22, 8}, {42, 8}, {47, 18}, {17, 18}}, Linear({0, 8}, Shade(s.light, 1.1f), {0, 18}, s.base));
  shape.Line({17, 18}, {47, 18}, 1.2f, s.dark);
  // Racing stripes down the middle, a rear vent.
  shape.Line({28.5f, 20}, {28.5f, 80}, 2.6f, s.accent);
  shape.Line({35.5f, 20}, {35.5f, 80}, 2.6f, s.accent);
  shape.Fill(RoundedRect(20, 72, 24, 9, 2), Shade(s.dark, 0.8f));
  for (float x = 23; x < 42; x += 4) shape.Line({x, 74}, {x, 79}, 1.4f, s.outline);
  shape.Fill(Circle({21, 11}, 1.8f, 12), Rgb(0xFF5A3C));
  shape.Fill(Circle({43, 11}, 1.8f, 12), Rgb(0xFF5A3C));
  // Wear goes on after the last detail, so it marks paint and fittings alike, and before Shadowed,
  // so the shadow itself stays unmarked.
  shape.Overlay(Worn(31u, 0.3f, kEnemyWear));
  return Shadowed(shape, 3, 2, 0.5f).ToSprite("enemy_light_hull", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> ScoutTurret() {
  const Steel s = ScoutSteel();
  const int W = 40, H = 72;
  // The centre of the turret's ring and the point it turns about. It is used for the circles and
  // again for the pivot, so moving it moves both.
  const Vec2 ring{20, 50};
  ArtCanvas shape(W, H);
  // Painted before the ring, whose disc then hides the barrel's rear end at y = 44.
  Barrel(shape, {20, 44}, {20, 7}, 4.5f, s);
  shape.Fill(RoundedRect(16.5f, 4, 7, 6, 1.5f), s.outline);
  shape.Fill(Circle(ring, 13.5f, 40), s.outline);
  shape.Fill(Circle(ring, 12, 40), Radial({16, 46}, 15, Shade(s.light, 1.08f), s.dark));
  shape.Fill(Circle({24, 54}, 3.6f, 20), s.outline);
  shape.Fill(Circle({24, 54}, 2.6f, 20), s.accent);
  shape.Overlay(Worn(37u, 0.25f, kEnemyWear));
  // The canvas counts y from the top and the pivot from the bottom, hence H - ring.y: (72 - 50) /
  // 72 is about 0.31. The x part is 0.5 because the ring is at 20 of 40, so the canvas has to stay
  // centred on the ring.
  return Shadowed(shape, 2, 1, 0.45f).ToSprite("enemy_light_turret", kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

std::shared_ptr<SpriteImage> HeavyHull() {
  const Steel s = HeavySteel();
  const int W = 112, H = 128;
  ArtCanvas shape(W, H);
  Tracks(shape, {4, 84}, 6, 122, 24, s, 6);
  // Armoured side skirts with rivets.
  for (float x : {8.0f, 86.0f}) {
    // Left edges 8 and 86 are mirror images in a canvas 112 wide, since 112 - 8 - 18 = 86. The
    // hull is painted later and covers the skirts' inner parts, leaving the strips from 7 to 20.5
    // and from 91.5 to 105.
    shape.Fill(RoundedRect(x - 1, 17, 20, 95, 3), s.outline);
    shape.Fill(RoundedRect(x, 18, 18, 93, 2.5f), Linear({x, 0}, s.light, {x + 18, 0}, s.dark));
    // Six rivets, at y = 24 to 94; the next would fall on 108 and is excluded.
    for (float y = 24; y < 108; y += 14) shape.Fill(Circle({x + 9, y}, 1.6f, 10), Shade(s.dark, 0.7f));
  }
  Polygon outer{{32, 4.5f}, {80, 4.5f}, {91.5f, 19}, {91.5f, 115}, {81, 125.5f}, {31, 125.5f}, {20.5f, 115}, {20.5f, 19}};
  Polygon body{{33, 6}, {79, 6}, {90, 19.5f}, {90, 114.5f}, {80.5f, 124}, {31.5f, 124}, {22, 114.5f}, {22, 19.5f}};
  shape.Fill(outer, s.outline);
  shape.Fill(body, Linear({22, 6}, s.light, {90, 110}, s.dark));
  shape.Fill({{34, 8}, {78, 8}, {86, 20}, {26, 20}}, Linear({0, 8}, Shade(s.light, 1.12f), {0, 20}, s.base));
  // Plate seams, a red band across the front, a chevron and two exhausts at the rear.
  shape.Line({26, 46}, {86, 46}, 1.3f, s.dark);
  shape.Line({26, 88}, {86, 88}, 1.3f, s.dark);
  shape.Fill(Rect(23, 24, 66, 6), s.accent);
  shape.Fill(Rect(23, 30, 66, 1.5f), s.accentDark);
  shape.Fill({{38, 108}, {56, 98}, {74, 108}, {74, 114}, {56, 104}, {38, 114}}, s.accent);
  shape.Fill(Circle({34, 118}, 3.4f, 16), Rgb(0x1A1A1C));
  shape.Fill(Circle({78, 118}, 3.4f, 16), Rgb(0x1A1A1C));
  shape.Fill(Circle({32, 12}, 2.4f, 16), Rgb(0xFF5A3C));
  shape.Fill(Circle({80, 12}, 2.4f, 16), Rgb(0xFF5A3C));
  shape.Overlay(Worn(43u, 0.4f, kEnemyWear));
  return Shadowed(shape, 4, 2, 0.5f).ToSprite("enemy_heavy_hull", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> HeavyTurret() {
  const Steel s = HeavySteel();
  const int W = 88, H = 128;
  const Vec2 ring{44, 90};
  ArtCanvas shape(W, H);
  // Three barrels fanned out: the turret fires spreads.
  Barrel(shape, {37, 74}, {25, 18}, 6, s);
  Barrel(shape, {51, 74}, {63, 18}, 6, s);
  // Painted after the outer barrels so that it lies over them where the three meet. The outer ones
  // lean about 12 degrees from it, 12 pixels sideways over 56.
  Barrel(shape, {44, 74}, {44, 8}, 7, s);
  for (Vec2 tip : {Vec2{25, 18}, Vec2{63, 18}, Vec2{44, 8}}) {
    shape.Fill(Circle(tip, 5.5f, 20), s.outline);
    shape.Fill(Circle(tip, 4.2f, 20), s.dark);
  }
  // The body covers y = 64.5 to 119.5 and so hides the barrels' rear ends at y = 74.
  Polygon outer{{25, 64.5f}, {63, 64.5f}, {75.5f, 78}, {75.5f, 105}, {63, 119.5f}, {25, 119.5f}, {12.5f, 105}, {12.5f, 78}};
  Polygon body{{25.5f, 66}, {62.5f, 66}, {74, 78.5f}, {74, 104.5f}, {62.5f, 118}, {25.5f, 118}, {14, 104.5f}, {14, 78.5f}};
  shape.Fill(outer, s.outline);
  shape.Fill(body, Linear({14, 66}, Shade(s.light, 1.06f), {74, 118}, s.dark));
  shape.Fill(Rect(14.5f, 82, 59, 6), s.accent);
  shape.Fill(Rect(14.5f, 88, 59, 1.4f), s.accentDark);
  shape.Fill(Circle({56, 104}, 7, 24), s.outline);
  shape.Fill(Circle({56, 104}, 5.6f, 24), Radial({54, 102}, 7, s.light, s.base));
  shape.Fill(Circle({56, 104}, 2, 12), s.dark);
  shape.Fill(RoundedRect(24, 98, 12, 7, 1.5f), Rgb(0x1B1D20));
  shape.Fill(Rect(26, 100, 8, 2.5f), Rgb(0xFF6A4A));
  shape.Overlay(Worn(47u, 0.35f, kEnemyWear));
  // Here the ring is at 90 of 128, which puts the pivot about 0.30 up from the bottom edge.
  return Shadowed(shape, 3, 2, 0.45f).ToSprite("enemy_heavy_turret", kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

std::shared_ptr<SpriteImage> GunnerHull() {
  const Steel s = GunnerSteel();
  const int W = 88, H = 104;
  ArtCanvas shape(W, H);
  Tracks(shape, {6, 66}, 6, 98, 16, s);
  // A casemate hull around a wide turret ring.
  Polygon outer{{26, 6.5f}, {62, 6.5f}, {73.5f, 23}, {73.5f, 92}, {63, 99.5f}, {25, 99.5f}, {14.5f, 92}, {14.5f, 23}};
  Polygon body{{26.5f, 8}, {61.5f, 8}, {72, 23.5f}, {72, 91.5f}, {62.5f, 98}, {25.5f, 98}, {16, 91.5f}, {16, 23.5f}};
  shape.Fill(outer, s.outline);
  shape.Fill(body, Linear({16, 8}, s.light, {72, 96}, s.dark));
  shape.Fill({{28, 10}, {60, 10}, {68, 22}, {20, 22}}, Linear({0, 10}, Shade(s.light, 1.1f), {0, 22}, s.base));
  // The seat for the turret. Its dark floor has a radius of 20.5 and the gunner turret's outline
  // one of 19, so a narrow rim stays visible at any turret angle. The seat's centre is at y = 56,
  // 4 pixels below the canvas's middle.
  shape.Fill(Circle({44, 56}, 22, 48), s.outline);
  shape.Fill(Circle({44, 56}, 20.5f, 48), Shade(s.dark, 0.85f));
  // Red warning stripes across the rear deck.
  for (float x = 22; x < 68; x += 9) shape.Fill({{x, 94}, {x + 4.5f, 94}, {x + 9.5f, 84}, {x + 5, 84}}, s.accent);
  shape.Fill(Circle({24, 14}, 2, 12), Rgb(0xFF5A3C));
  shape.Fill(Circle({64, 14}, 2, 12), Rgb(0xFF5A3C));
  shape.Overlay(Worn(53u, 0.3f, kEnemyWear));
  return Shadowed(shape, 4, 2, 0.5f).ToSprite("enemy_gunner_hull", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> GunnerTurret() {
  const Steel s = GunnerSteel();
  const int W = 48, H = 128;
  const Vec2 ring{24, 100};
  ArtCanvas shape(W, H);
  // A long gun with a muzzle brake: the aimed shot.
  Barrel(shape, {24, 88}, {24, 12}, 6, s);
  // The brake's outline spans y = 4.5 to 15.5 and covers the barrel's end at 12. From its front
  // edge to the ring's centre is 95.5 pixels, the length to keep in mind when setting where shots
  // leave this gun.
  shape.Fill(RoundedRect(16.5f, 4.5f, 15, 11, 2.5f), s.outline);
  shape.Fill(RoundedRect(18, 6, 12, 8, 2), Linear({18, 0}, s.base, {30, 0}, s.dark));
  shape.Line({18.5f, 10}, {29.5f, 10}, 1.4f, s.outline);
  shape.Fill(Circle(ring, 19, 48), s.outline);
  shape.Fill(Circle(ring, 17.5f, 48), Radial({19, 95}, 22, Shade(s.light, 1.08f), s.dark));
  shape.Fill(Circle({24, 106}, 7.5f, 28), s.outline);
  shape.Fill(Circle({24, 106}, 6.2f, 28), Radial({22, 104}, 7, Rgb(0xFF8A6A), s.accentDark));
  shape.Fill(Circle({22, 104}, 1.6f, 12), Color(1, 1, 1, 0.8f));
  shape.Fill(RoundedRect(14, 88, 8, 4, 1), Rgb(0x1B1D20));
  shape.Overlay(Worn(59u, 0.25f, kEnemyWear));
  // (128 - 100) / 128 is about 0.22, a low pivot because the long barrel takes up most of the
  // canvas.
  return Shadowed(shape, 3, 2, 0.45f).ToSprite("enemy_gunner_turret", kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

std::shared_ptr<SpriteImage> Kamikaze() {
  const Steel s = ScoutSteel();
  const int W = 72, H = 100;
  ArtCanvas shape(W, H);
  // Four fat wheels.
  for (Vec2 at : {Vec2{4, 14}, Vec2{54, 14}, Vec2{4, 66}, Vec2{54, 66}}) {
    // `at` is a wheel's upper left corner. The chassis, painted afterwards from x = 13.5 to 58.5,
    // covers the inner side of the wheels.
    shape.Fill(RoundedRect(at.x - 1, at.y - 1, 16, 26, 5), s.outline);
    shape.Fill(RoundedRect(at.x, at.y, 14, 24, 4.5f), Linear({at.x, 0}, s.trackLight, {at.x + 14, 0}, s.track));
    for (float y = at.y + 3; y < at.y + 22; y += 4) shape.Line({at.x + 2, y}, {at.x + 12, y}, 1.6f, Shade(s.track, 0.5f));
  }
  // A spiked ram at the front, then the chassis.
  Polygon ram{{14, 14}, {18, 3}, {24, 12}, {30, 2}, {36, 11}, {42, 2}, {48, 12}, {54, 3}, {58, 14}};
  shape.Fill(ram, s.outline);
  shape.Fill(Polygon{{17, 13}, {19, 6}, {24, 12.5f}, {30, 5}, {36, 12}, {42, 5}, {48, 12.5f}, {53, 6}, {55, 13}},
             Linear({0, 4}, s.light, {0, 14}, s.dark));
  // Starts at y = 11.5 and so covers the foot of the ram at 14, which makes the two read as one
  // piece.
  shape.Fill(RoundedRect(13.5f, 11.5f, 45, 84, 7), s.outline);
  shape.Fill(RoundedRect(15, 13, 42, 81, 6), Linear({15, 13}, Shade(s.base, 0.9f), {57, 90}, Shade(s.dark, 0.8f)));
  // The bomb: a red drum with white hazard bands and a fuse socket.
  const Vec2 drum{36, 56};
  shape.Fill(Circle(drum, 19, 48), s.outline);
  shape.Fill(Circle(drum, 17.5f, 48), Radial({31, 50}, 22, Rgb(0xF0604A), s.accentDark));
  shape.Fill(Circle(drum, 17.5f, 48), [drum](Vec2 p) {
    // Diagonal bands across the drum.
    float u = (p.x - drum.x + p.y - drum.y) / 7.0f;
    // Bands alternate each time x + y grows by 7. `floor` matters left of and above the centre:
    // plain truncation would send both -0.5 and 0.5 to 0 and double the band there. At 4 right and
    // 12 down, u is about 2.3, so the point is in a band. The 9.5 limit leaves the middle clear
    // for the fuse socket.
    bool band = int(std::floor(u)) % 2 == 0 && std::abs(p.y - drum.y) > 9.5f;
    // Alpha 0 outside the bands lets the red drum painted just before show through.
    return Color(0.96f, 0.94f, 0.9f, band ? 0.85f : 0.0f);
  });
  shape.Fill(Circle(drum, 7, 28), s.outline);
  shape.Fill(Circle(drum, 5.6f, 28), Radial({35, 55}, 6, Rgb(0x6A6E74), Rgb(0x2A2C30)));
  shape.Fill(RoundedRect(24, 84, 24, 6, 2), Shade(s.dark, 0.7f));
  shape.Overlay(Worn(61u, 0.3f, kEnemyWear));
  return Shadowed(shape, 3, 2, 0.5f).ToSprite("enemy_kamikaze", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> HelicopterBody() {
  const Steel s = GunnerSteel();
  // Drawn in the upper left 88 x 136 pixels; the rest holds the shadow, cast farther than the
  // ground vehicles' because it flies.
  const int W = 100, H = 148;
  // The middle of the 88 x 136 drawing, not of the larger canvas.
  const Vec2 centre{44, 68};
  ArtCanvas shape(W, H);
  // Tail boom with a stabiliser and a red tip, stub wings with rocket pods, then the fuselage.
  shape.Fill({{38, 76}, {50, 76}, {46.5f, 126}, {41.5f, 126}}, s.outline);
  shape.Fill({{39.5f, 77}, {48.5f, 77}, {45.5f, 124.5f}, {42.5f, 124.5f}}, Linear({39, 0}, s.light, {49, 0}, s.dark));
  shape.Fill(RoundedRect(28.5f, 109.5f, 31, 7, 2.5f), s.outline);
  shape.Fill(RoundedRect(30, 111, 28, 4, 1.5f), s.base);
  shape.Fill(Rect(41.5f, 120, 5, 5), s.accent);
  shape.Fill(RoundedRect(47, 117, 4, 14, 1.5f), Color(s.outline.r, s.outline.g, s.outline.b, 0.8f));
  shape.Fill(RoundedRect(9.5f, 47.5f, 69, 9, 3), s.outline);
  shape.Fill(RoundedRect(11, 49, 66, 6, 2.5f), Linear({0, 49}, s.light, {0, 55}, s.dark));
  // Pod centres, 31 pixels to either side of the body's axis at x = 44. The pods and wing come
  // before the fuselage, which covers the wing's middle.
  for (float x : {13.0f, 75.0f}) {
    shape.Fill(RoundedRect(x - 5.5f, 40.5f, 11, 24, 4.5f), s.outline);
    shape.Fill(RoundedRect(x - 4, 42, 8, 21, 3.5f), Linear({x - 4, 0}, s.base, {x + 4, 0}, s.dark));
    shape.Fill(Circle({x, 43.5f}, 2.2f, 12), s.accent);
  }
  shape.Fill(Ellipse({44, 54}, 20.5f, 34.5f, 48), s.outline);
  shape.Fill(Ellipse({44, 54}, 19, 33, 48), Linear({25, 24}, Shade(s.light, 1.05f), {63, 84}, s.dark));
  shape.Fill(Rect(25, 66, 38, 4), s.accent);
  shape.Fill(Rect(26, 72, 36, 2), s.accentDark);
  // The canopy: dark glass with a highlight.
  shape.Fill(Ellipse({44, 32}, 13.5f, 15, 40), s.outline);
  shape.Fill(Ellipse({44, 32}, 12, 13.5f, 40), Radial({40, 26}, 16, Rgb(0x7FA6C4), Rgb(0x1E2C3A)));
  shape.Fill(Ellipse({40, 26}, 4, 6, 20), Color(1, 1, 1, 0.35f));
  // The round cap sits at the fuselage's centre, y = 54, which is 14 pixels above the pivot at 68.
  // A rotor placed exactly on the pivot would miss it.
  shape.Fill(Circle({44, 54}, 5, 20), s.outline);
  shape.Fill(Circle({44, 54}, 3.6f, 20), s.base);
  shape.Overlay(Worn(67u, 0.25f, kEnemyWear));
  // Dividing `centre` by the full canvas gives a pivot of (0.44, 0.54), so the extra margin for
  // the shadow does not pull the body off its object's position.
  return Shadowed(shape, 10, 4, 0.35f)
      .ToSprite("enemy_helicopter", kPixelsPerUnit, {centre.x / float(W), float(H - centre.y) / float(H)});
}

std::shared_ptr<SpriteImage> Rotor() {
  const int S = 176;
  const Vec2 c{88, 88};
  ArtCanvas disc(S, S);
  // A blurred disc with two blade streaks: a rotor turning too fast to see.
  disc.Fill(Circle(c, 86, 96), [c](Vec2 p) {
    // 0 at the hub and 1 at the rim, so the disc's alpha rises from 0.16 to 0.30 and the blur
    // looks denser toward the blade tips.
    float r = (p - c).Length() / 86;
    return Color(0.1f, 0.11f, 0.12f, 0.16f + 0.14f * r * r);
  });
  // Each streak runs across the whole disc, so two angles 90 degrees apart make four arms.
  for (float a : {20.0f, 110.0f}) {
    Vec2 d{std::cos(a * kDegToRad), std::sin(a * kDegToRad)};
    disc.Line(c - d * 84, c + d * 84, 7, Color(0.08f, 0.08f, 0.09f, 0.6f));
  }
  // Softens the disc and streaks only: the hub is painted afterwards and stays sharp.
  disc.Blur(2);
  disc.Fill(Circle(c, 6, 24), Rgb(0x202226));
  disc.Fill(Circle(c, 3.5f, 16), Rgb(0x8A8E93));
  return disc.ToSprite("enemy_rotor", kPixelsPerUnit);
}

// A wide glow with a small bright core. The colour is plain white and only the alpha varies, so a
// tint on the sprite decides the light's colour.
std::shared_ptr<SpriteImage> FuseLight() {
  const int S = 32;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float glow = Falloff(p, {16, 16}, 16);
    float core = Falloff(p, {16, 16}, 5);
    // The weighted glow and the core add up near the centre, so the sum is capped at full opacity.
    return Color(1, 1, 1, std::min(1.0f, glow * 0.7f + core));
  });
  return c.ToSprite("enemy_fuse_light", kPixelsPerUnit);
}

} // namespace

const std::vector<std::string>& EnemyArtSpriteNames() {
  // These must match the names the painters pass to ToSprite, and the last entry must be the last
  // sprite registered. RegisterEnemyArt looks up that entry, and with a name that is never added
  // it would repaint the whole set on every call.
  static const std::vector<std::string> names{"enemy_light_hull",   "enemy_light_turret",  "enemy_heavy_hull",
                                              "enemy_heavy_turret", "enemy_gunner_hull",   "enemy_gunner_turret",
                                              "enemy_kamikaze",     "enemy_helicopter",    "enemy_rotor",
                                              "enemy_fuse_light"};
  return names;
}

void RegisterEnemyArt() {
  // Already there (and not cleared since): nothing to do.
  if (Assets::Find<SpriteImage>(EnemyArtSpriteNames().back())) return;
  auto add = [](std::shared_ptr<SpriteImage> s) {
    // Copied out before the call below, because `s` is moved in the same argument list and the
    // arguments' evaluation order is not fixed.
    std::string name = s->name;
    Assets::Add<SpriteImage>(std::move(name), std::shared_ptr<const SpriteImage>(std::move(s)));
  };
  // Unlike the castle's pictures, which are made on first use, these are painted during this call.
  add(ScoutHull());
  add(ScoutTurret());
  add(HeavyHull());
  add(HeavyTurret());
  add(GunnerHull());
  add(GunnerTurret());
  add(Kamikaze());
  add(HelicopterBody());
  add(Rotor());
  add(FuseLight());  // last: its presence means the set is complete
}

} // namespace tf
