/*
 * Draws the boss sprites in code and registers them by name with Assets as lazy makers.
 * RegisterBossArt pairs each name with a drawing function and a Steel palette; the function paints
 * an ArtCanvas from back to front and turns it into a SpriteImage. Canvas coordinates are pixels
 * with y growing downwards, while the pivots passed to ToSprite are fractions measured from the
 * bottom edge. Because later fills cover earlier ones, the order of the drawing calls decides what
 * shows. Small helpers such as Outlined, Hub and Barrel give the parts a common look.
 */
#include "bosses/art/boss_art.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include "runtime/core/assets.h"
#include "runtime/render/art/art_canvas.h"
#include "art/art_parts.h"

namespace tf {
namespace {

using namespace art;

// Near-black tint handed to Worn for the overlays on the hulls, the turrets and the limb pieces.
const Color kWear = Color(0.04f, 0.04f, 0.05f);

// The palette functions below fill this by position, so a new or moved field means changing each
// of their lists in step.
struct Steel {
  Color base, light, dark, outline, accent, accentDark, glow;
};

// One shade per boss, all of the enemy side.
Steel Gunmetal() {
  // Besides the crawler's hull and turret, this shade also colours both limb pieces and the foot.
  return {Rgb(0x70767D), Rgb(0xA3A9AF), Rgb(0x464B51), Rgb(0x17191C), Rgb(0xC8322A), Rgb(0x7A1C16), Rgb(0xFF6A3C)};
}
Steel Sand() {
  return {Rgb(0x8E8672), Rgb(0xC2B99F), Rgb(0x5C5645), Rgb(0x1E1B15), Rgb(0xB8281C), Rgb(0x6E1811), Rgb(0xFFB03C)};
}
Steel Frost() {
  return {Rgb(0x7B8794), Rgb(0xB5C2CE), Rgb(0x4A5561), Rgb(0x161B21), Rgb(0xD23A46), Rgb(0x7E1E28), Rgb(0x6AD8FF)};
}
Steel Char() {
  return {Rgb(0x4F5257), Rgb(0x7E8288), Rgb(0x2E3034), Rgb(0x0E0F11), Rgb(0xE0452A), Rgb(0x8A2214), Rgb(0xFF8A2A)};
}

// LimbPiece and TailSegment both size their canvas from this length, so the joints in the picture
// lie as far apart as kBossLimbLength says.
const float kJointPx = kBossLimbLength * kPixelsPerUnit;  // pixels between a limb piece's joints

// Lays a flat outline shape down first and the painted shape over it; the rim that stays visible
// is the difference between the two polygons, so `inner` has to lie within `outer`.
void Outlined(ArtCanvas& c, const Polygon& outer, const Polygon& inner, const Paint& paint, const Steel& s) {
  c.Fill(outer, s.outline);
  c.Fill(inner, paint);
}

/// A bolt head: dark ring, light centre.
void Bolt(ArtCanvas& c, Vec2 p, float r, const Steel& s) {
  c.Fill(Circle(p, r, 12), s.outline);
  c.Fill(Circle(p, r * 0.6f, 12), Shade(s.light, 1.1f));
}

/// A joint hub: a ring with a pin, `r` pixels.
void Hub(ArtCanvas& c, Vec2 p, float r, const Steel& s) {
  c.Fill(Circle(p, r + 2, 28), s.outline);
  // The gradient's centre sits up and to the left by 0.3 r on each axis, which puts the light
  // there. The far rim is about 1.42 r from that point, so a radius of 1.4 r lets the shade reach
  // full dark just at the edge. For r = 13 the shift is 3.9 pixels and the gradient radius 18.2.
  c.Fill(Circle(p, r, 28), Radial(p + Vec2{-r * 0.3f, -r * 0.3f}, r * 1.4f, s.light, s.dark));
  c.Fill(Circle(p, r * 0.45f, 20), s.outline);
  c.Fill(Circle(p, r * 0.3f, 16), s.accent);
}

// The outline is 2 pixels wider than the tube on each side. The muzzle ring is centred on `tip`
// and reaches 0.75 of the width past it, so a caller must leave that much room: a width of 10
// needs 7.5 pixels beyond the tip.
void Barrel(ArtCanvas& c, Vec2 base, Vec2 tip, float width, const Steel& s) {
  c.Line(base, tip, width + 4, s.outline);
  c.Line(base, tip, width, s.base);
  Vec2 d = (tip - base).Normalized();
  // The perpendicular that carries the highlight. For a barrel pointing up the canvas, direction
  // (0, -1), it is (1, 0), so the light strip runs along the right side; a width of 10 puts it 2.2
  // pixels off the axis and makes it 2.8 wide.
  Vec2 side{-d.y, d.x};
  c.Line(base + side * (width * 0.22f), tip + side * (width * 0.22f), std::max(1.0f, width * 0.28f), Shade(s.light, 1.08f));
  c.Fill(Circle(tip, width * 0.75f, 20), s.outline);
  c.Fill(Circle(tip, width * 0.5f, 20), Rgb(0x111213));
}

/// A limb piece: a plate from the pivot joint (bottom) to the top joint, with a piston along it.
std::shared_ptr<SpriteImage> LimbPiece(const char* name, const Steel& s, float widthBottom, float widthTop, bool piston) {
  const int W = 48;
  const float jb = 24, hub = 13;
  // A margin of `jb` pixels beyond each joint leaves room for the hubs. The joints are then H - 48
  // pixels apart, which is kJointPx with any fraction of a pixel dropped.
  const int H = int(kJointPx + 2 * jb);
  const Vec2 bottom{24, float(H) - jb}, top{24, jb};
  ArtCanvas c(W, H);
  // The outline polygon is 2 pixels wider at the sides only; at the joints both polygons end on
  // the same line, where the hubs are drawn over them.
  Polygon outer{{24 - widthTop / 2 - 2, top.y}, {24 + widthTop / 2 + 2, top.y}, {24 + widthBottom / 2 + 2, bottom.y},
                {24 - widthBottom / 2 - 2, bottom.y}};
  Polygon inner{{24 - widthTop / 2, top.y}, {24 + widthTop / 2, top.y}, {24 + widthBottom / 2, bottom.y},
                {24 - widthBottom / 2, bottom.y}};
  Outlined(c, outer, inner, Linear({24 - widthBottom / 2, 0}, s.light, {24 + widthBottom / 2, 0}, s.dark), s);
  // Lightening holes and a red stripe.
  for (float y = top.y + 22; y < bottom.y - 18; y += 20) c.Fill(RoundedRect(20, y - 5, 8, 10, 3), Shade(s.dark, 0.6f));
  c.Line({24 + widthBottom * 0.28f, bottom.y - 12}, {24 + widthTop * 0.28f, top.y + 12}, 2.5f, s.accent);
  if (piston) {
    // The piston is two strokes along one line, 6 pixels of outline under 3.5 of bright metal,
    // which leaves a dark edge of 1.25 pixels on each side.
    c.Line({24 - widthBottom * 0.42f, bottom.y - 8}, {24 - widthTop * 0.1f, top.y + 26}, 6, s.outline);
    c.Line({24 - widthBottom * 0.42f, bottom.y - 8}, {24 - widthTop * 0.1f, top.y + 26}, 3.5f, Rgb(0xD8DCE0));
  }
  Hub(c, bottom, hub, s);
  Hub(c, top, hub * 0.8f, s);
  c.Overlay(Worn(101u, 0.25f, kWear));
  // The lower joint lies `jb` pixels above the bottom edge, so the pivot height is jb / H. The
  // piece therefore turns about that joint, and the next piece belongs at the upper one.
  return Shadowed(c, 3, 2, 0.45f).ToSprite(name, kPixelsPerUnit, {0.5f, jb / float(H)});
}

/// A foot: a splayed pad with three toes, pivot at its ankle (centre).
std::shared_ptr<SpriteImage> Foot(const Steel& s) {
  const int S = 72;
  const Vec2 c0{36, 36};
  ArtCanvas c(S, S);
  for (float a : {-50.0f, 0.0f, 50.0f}) {
    // An angle of 0 gives (0, -1), straight up the canvas, and 50 gives about (0.77, -0.64), up
    // and to the right. The toe tips end 28 pixels out with a ring of 5, so they reach 33 of the
    // 36 pixels there are.
    Vec2 d{std::sin(a * kDegToRad), -std::cos(a * kDegToRad)};
    c.Line(c0, c0 + d * 30, 12, s.outline);
    c.Line(c0, c0 + d * 28, 8, s.dark);
    c.Fill(Circle(c0 + d * 28, 5, 12), s.outline);
    c.Fill(Circle(c0 + d * 28, 3.5f, 12), s.light);
  }
  c.Fill(Circle(c0, 15, 28), s.outline);
  c.Fill(Circle(c0, 13, 28), Radial(c0 + Vec2{-4, -4}, 18, s.light, s.dark));
  Bolt(c, c0, 5, s);
  return Shadowed(c, 3, 2, 0.45f).ToSprite("boss_foot", kPixelsPerUnit);
}

/// A pincer claw, pivot at its wrist (bottom centre).
std::shared_ptr<SpriteImage> Claw(const Steel& s) {
  const int W = 80, H = 96;
  const Vec2 wrist{40, 80};
  ArtCanvas c(W, H);
  // The two fingers mirror each other about x = 40, each x on one side being 80 minus that on the
  // other. They meet at (40, 64); a change to one needs the same change in the other.
  Polygon left{{38, 78}, {14, 52}, {12, 22}, {26, 6}, {30, 14}, {24, 28}, {28, 50}, {40, 64}};
  Polygon right{{42, 78}, {66, 52}, {68, 22}, {54, 6}, {50, 14}, {56, 28}, {52, 50}, {40, 64}};
  for (const Polygon& p : {left, right}) {
    c.Fill(p, s.outline);
    // Both fingers use the same gradient line across the whole claw, so the shade runs on from the
    // left finger into the right one instead of starting afresh.
    c.Fill(Moved(p, 0, 0), Linear({12, 10}, s.light, {68, 80}, s.dark), 0.92f);
  }
  c.Line({26, 8}, {16, 26}, 2, s.accent);
  c.Line({54, 8}, {64, 26}, 2, s.accent);
  Hub(c, wrist, 12, s);
  // The wrist is at y = 80 of 96, so the pivot is 16 / 96, a sixth of the height from the bottom.
  return Shadowed(c, 3, 2, 0.45f).ToSprite("boss_claw", kPixelsPerUnit, {0.5f, float(H - wrist.y) / float(H)});
}

/// A gun hand: a short cannon on a wrist, pivot at the wrist (bottom centre), muzzle at the top.
std::shared_ptr<SpriteImage> GunHand(const Steel& s) {
  const int W = 56, H = 112;
  const Vec2 wrist{28, 94};
  ArtCanvas c(W, H);
  c.Fill(RoundedRect(12, 40, 32, 50, 6), s.outline);
  c.Fill(RoundedRect(14, 42, 28, 46, 5), Linear({14, 0}, s.light, {42, 0}, s.dark));
  // Twin barrels stand 6 pixels to either side of the centre line at x = 28. They are drawn after
  // the housing, so their lower ends lie on top of it.
  Barrel(c, {22, 44}, {22, 10}, 7, s);
  Barrel(c, {34, 44}, {34, 10}, 7, s);
  c.Fill(Rect(14, 60, 28, 5), s.accent);
  Hub(c, wrist, 12, s);
  return Shadowed(c, 3, 2, 0.45f).ToSprite("boss_gun_hand", kPixelsPerUnit, {0.5f, float(H - wrist.y) / float(H)});
}

// The hip housings come first, so that the hull covers their inner parts and they seem to grow out
// from under it. Front is the top of the canvas: the chevrons are there and the grilles at the
// bottom.
std::shared_ptr<SpriteImage> CrawlerHull(const Steel& s) {
  const int W = 304, H = 320;
  ArtCanvas c(W, H);
  const Vec2 m{152, 160};
  // A six-sided armoured hull with hip housings at the four corners.
  for (Vec2 hip : {Vec2{62, 92}, Vec2{242, 92}, Vec2{62, 232}, Vec2{242, 232}}) {
    c.Fill(Circle(hip, 36, 40), s.outline);
    c.Fill(Circle(hip, 33, 40), Radial(hip + Vec2{-10, -10}, 44, s.light, s.dark));
    c.Fill(Circle(hip, 14, 24), s.outline);
    c.Fill(Circle(hip, 10, 24), s.accentDark);
  }
  Polygon outer{{112, 16}, {192, 16}, {258, 110}, {258, 214}, {192, 304}, {112, 304}, {46, 214}, {46, 110}};
  Polygon inner{{114, 20}, {190, 20}, {254, 111}, {254, 213}, {190, 300}, {114, 300}, {50, 213}, {50, 111}};
  Outlined(c, outer, inner, Linear({50, 20}, s.light, {254, 300}, s.dark), s);
  // Armour plates, seams and rivets.
  c.Fill({{118, 26}, {186, 26}, {232, 92}, {72, 92}}, Linear({0, 26}, Shade(s.light, 1.12f), {0, 92}, s.base));
  c.Line({72, 92}, {232, 92}, 2, s.outline);
  c.Line({72, 232}, {232, 232}, 2, s.outline);
  for (float x = 84; x < 224; x += 20) {
    Bolt(c, {x, 100}, 3.5f, s);
    Bolt(c, {x, 224}, 3.5f, s);
  }
  // Red chevrons on the front, exhaust grilles at the back.
  for (int i = 0; i < 3; ++i) {
    float y = 40 + float(i) * 14;
    c.Fill({{112, y + 12}, {152, y}, {192, y + 12}, {192, y + 20}, {152, y + 8}, {112, y + 20}}, s.accent);
  }
  for (float x : {96.0f, 184.0f}) {
    c.Fill(RoundedRect(x, 258, 24, 30, 4), s.outline);
    for (float y = 262; y < 286; y += 6) c.Line({x + 3, y}, {x + 21, y}, 2, Shade(s.dark, 0.6f));
  }
  // The dark round well at the canvas centre comes after the plates and the chevrons, so it hides
  // whatever they drew beneath it.
  c.Fill(Circle(m, 62, 48), s.outline);
  c.Fill(Circle(m, 58, 48), Shade(s.dark, 0.8f));
  c.Overlay(Worn(103u, 0.35f, kWear));
  return Shadowed(c, 6, 3, 0.5f).ToSprite("boss_crawler_hull", kPixelsPerUnit);
}

// Draws a turret that turns about its ring, with barrels pointing up the canvas. The height leaves
// 130 pixels above the ring and 20 below it whatever the radius is, so both turrets show the same
// length of barrel. For radius 44 the canvas is 128 by 238, the ring centre is at y = 174 and the
// pivot is 64 / 238 from the bottom.
std::shared_ptr<SpriteImage> HeavyTurret(const char* name, const Steel& s, int barrels, float radius) {
  const int W = int(radius * 2 + 40), H = int(radius * 2 + 150);
  const Vec2 ring{float(W) / 2, float(H) - radius - 20};
  ArtCanvas c(W, H);
  const float spread = radius * 0.5f;
  for (int i = 0; i < barrels; ++i) {
    // Spreads the barrels evenly from -spread to +spread. Two barrels at radius 44 sit at -22 and
    // 22, three at radius 54 at -27, 0 and 27. A single barrel is its own case, since barrels - 1
    // would divide by zero.
    float off = barrels == 1 ? 0 : (float(i) / float(barrels - 1) - 0.5f) * 2 * spread;
    Barrel(c, {ring.x + off, ring.y - radius * 0.5f}, {ring.x + off, 16}, 10, s);
  }
  // Drawn after the barrels to hide their lower ends: even the outermost start only about 0.71 of
  // the radius from the centre.
  c.Fill(Circle(ring, radius + 3, 56), s.outline);
  c.Fill(Circle(ring, radius, 56), Radial(ring + Vec2{-radius * 0.4f, -radius * 0.4f}, radius * 1.6f, Shade(s.light, 1.05f), s.dark));
  c.Fill(RoundedRect(ring.x - radius * 0.7f, ring.y - 6, radius * 1.4f, 12, 3), s.accent);
  c.Fill(Circle(ring + Vec2{radius * 0.35f, radius * 0.4f}, radius * 0.22f, 24), s.outline);
  // This gradient is centred on the turret, not on the small disc. The disc lies about 0.53 of the
  // radius out, so it shows the middle of the blend from glow to dark red rather than a bright
  // centre.
  c.Fill(Circle(ring + Vec2{radius * 0.35f, radius * 0.4f}, radius * 0.16f, 24), Radial(ring, radius, s.glow, s.accentDark));
  for (int i = 0; i < 10; ++i) {
    float a = float(i) * (2 * kPi / 10);
    Bolt(c, ring + Vec2{std::cos(a), std::sin(a)} * (radius - 8), 3, s);
  }
  c.Overlay(Worn(107u, 0.3f, kWear));
  return Shadowed(c, 4, 2, 0.45f).ToSprite(name, kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

// Pods and shoulder sockets are drawn before the round body, which reaches 92 pixels from the
// centre. The pods reach 112, so 20 pixels of each look out from under the rim.
std::shared_ptr<SpriteImage> TwinBody(const Steel& s) {
  const int S = 240;
  const Vec2 m{120, 120};
  ArtCanvas c(S, S);
  // A round hover body with four thruster pods and shoulder sockets left and right.
  for (float a : {45.0f, 135.0f, 225.0f, 315.0f}) {
    Vec2 p = m + Vec2{std::cos(a * kDegToRad), std::sin(a * kDegToRad)} * 86;
    c.Fill(Circle(p, 26, 32), s.outline);
    c.Fill(Circle(p, 23, 32), Radial(p + Vec2{-6, -6}, 30, s.light, s.dark));
    c.Fill(Circle(p, 12, 24), Radial(p, 12, s.glow, s.accentDark));
  }
  for (float x : {22.0f, 218.0f}) {
    c.Fill(RoundedRect(x - 20, 96, 40, 48, 8), s.outline);
    c.Fill(RoundedRect(x - 17, 99, 34, 42, 6), Linear({x - 17, 0}, s.light, {x + 17, 0}, s.dark));
  }
  c.Fill(Circle(m, 92, 64), s.outline);
  c.Fill(Circle(m, 88, 64), Radial(m + Vec2{-30, -30}, 120, Shade(s.light, 1.05f), s.dark));
  c.Fill(Circle(m, 64, 56), s.outline);
  c.Fill(Circle(m, 60, 56), Linear({60, 60}, s.base, {180, 180}, Shade(s.dark, 0.85f)));
  for (int i = 0; i < 12; ++i) {
    float a = float(i) * (2 * kPi / 12);
    Bolt(c, m + Vec2{std::cos(a), std::sin(a)} * 76, 3.5f, s);
  }
  // Red warning segments around the rim.
  for (int i = 0; i < 6; ++i) {
    // Six segments start 60 degrees (about 1.05 radians) apart and span 0.45 radians each, which
    // leaves gaps of about 0.6.
    float a0 = float(i) * (2 * kPi / 6) + 0.2f, a1 = a0 + 0.45f;
    Polygon seg;
    for (int k = 0; k <= 6; ++k) {
      float a = a0 + (a1 - a0) * float(k) / 6;
      seg.push_back(m + Vec2{std::cos(a), std::sin(a)} * 86);
    }
    // The inner arc is walked backwards so that the 14 points go once round the segment; in the
    // same direction as the outer arc the outline would cross itself.
    for (int k = 6; k >= 0; --k) {
      float a = a0 + (a1 - a0) * float(k) / 6;
      seg.push_back(m + Vec2{std::cos(a), std::sin(a)} * 79);
    }
    c.Fill(seg, s.accent);
  }
  c.Overlay(Worn(109u, 0.3f, kWear));
  return Shadowed(c, 6, 3, 0.5f).ToSprite("boss_twin_body", kPixelsPerUnit);
}

// The collar spans y = 4 to 44 and the round housing, drawn next, starts at y = 20, so only the
// collar's upper part shows, with the muzzle light at y = 14 on it.
std::shared_ptr<SpriteImage> TwinCore(const Steel& s) {
  const int S = 128;
  const Vec2 m{64, 64};
  ArtCanvas c(S, S);
  // The beam emitter: a lens in an armoured collar, its muzzle pointing up.
  c.Fill(RoundedRect(48, 4, 32, 40, 6), s.outline);
  c.Fill(RoundedRect(51, 7, 26, 36, 5), Linear({51, 0}, s.light, {77, 0}, s.dark));
  c.Fill(Circle(m, 44, 48), s.outline);
  c.Fill(Circle(m, 40, 48), Radial(m + Vec2{-12, -12}, 56, s.light, s.dark));
  c.Fill(Circle(m, 24, 40), s.outline);
  c.Fill(Circle(m, 21, 40), Radial(m + Vec2{-5, -5}, 26, Color(1, 1, 1, 1), s.glow));
  c.Fill(Circle({64, 14}, 8, 20), Radial({64, 14}, 9, Color(1, 1, 1), s.glow));
  return Shadowed(c, 4, 2, 0.45f).ToSprite("boss_twin_core", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> ScorpionHull(const Steel& s) {
  const int W = 288, H = 352;
  ArtCanvas c(W, H);
  // A long segmented hull: a broad head with mandible guns, the abdomen tapering to the tail root.
  const float segs[] = {250, 288, 322};
  for (float y : segs) {
    // Half the segment's width, shrinking towards the tail: 86 at y = 250, 59.4 at 288 and 35.6 at
    // 322. Each segment is 44 pixels tall, so it overlaps the one before, and the main hull later
    // covers the top of the first.
    float w = 86 - (y - 250) * 0.7f;
    c.Fill(RoundedRect(144 - w, y - 22, 2 * w, 44, 14), s.outline);
    c.Fill(RoundedRect(144 - w + 3, y - 19, 2 * w - 6, 38, 12), Linear({144 - w, y - 20}, s.light, {144 + w, y + 20}, s.dark));
    c.Line({144 - w + 10, y}, {144 + w - 10, y}, 3, s.accent);
  }
  for (Vec2 hip : {Vec2{48, 110}, Vec2{240, 110}, Vec2{40, 196}, Vec2{248, 196}}) {
    c.Fill(Circle(hip, 30, 36), s.outline);
    c.Fill(Circle(hip, 27, 36), Radial(hip + Vec2{-8, -8}, 36, s.light, s.dark));
    c.Fill(Circle(hip, 10, 20), s.accentDark);
  }
  Polygon outer{{96, 14}, {192, 14}, {250, 70}, {262, 150}, {236, 236}, {52, 236}, {26, 150}, {38, 70}};
  Polygon inner{{98, 18}, {190, 18}, {246, 72}, {258, 150}, {233, 232}, {55, 232}, {30, 150}, {42, 72}};
  Outlined(c, outer, inner, Linear({30, 18}, Shade(s.light, 1.05f), {258, 232}, s.dark), s);
  // Eyes: a row of red sensor lights, plates and rivets.
  for (float x : {112.0f, 132.0f, 156.0f, 176.0f}) {
    c.Fill(Circle({x, 44}, 7, 16), s.outline);
    // The bright spot is one pixel up and left of each eye's centre, in line with the light on the
    // other parts.
    c.Fill(Circle({x, 44}, 5, 16), Radial({x - 1, 43}, 6, Color(1, 0.9f, 0.8f), s.accent));
  }
  c.Line({44, 100}, {244, 100}, 2, s.outline);
  c.Line({36, 180}, {252, 180}, 2, s.outline);
  for (float x = 60; x < 236; x += 22) Bolt(c, {x, 108}, 3.5f, s);
  // This well is centred at y = 140, which is 36 pixels above the middle of the 352-pixel canvas;
  // anything meant to sit in it needs that offset from the sprite's centre.
  c.Fill(Circle({144, 140}, 50, 48), s.outline);
  c.Fill(Circle({144, 140}, 46, 48), Shade(s.dark, 0.8f));
  c.Overlay(Worn(113u, 0.35f, kWear));
  return Shadowed(c, 6, 3, 0.5f).ToSprite("boss_scorpion_hull", kPixelsPerUnit);
}

// Has the margin and the height of LimbPiece, so tail segments link up at the same joint distance.
std::shared_ptr<SpriteImage> TailSegment(const Steel& s) {
  const int W = 64;
  const float jb = 24;
  const int H = int(kJointPx + 2 * jb);
  const Vec2 bottom{32, float(H) - jb}, top{32, jb};
  ArtCanvas c(W, H);
  // An armoured ring segment: wide at its root, overlapping the next.
  c.Fill(Ellipse({32, (bottom.y + top.y) / 2}, 27, float(H) / 2 - 8, 40), s.outline);
  c.Fill(Ellipse({32, (bottom.y + top.y) / 2}, 24, float(H) / 2 - 11, 40), Linear({8, 0}, s.light, {56, 0}, s.dark));
  for (float y = top.y + 16; y < bottom.y - 8; y += 18) c.Line({12, y}, {52, y}, 2.5f, s.outline);
  c.Line({32, top.y + 8}, {32, bottom.y - 8}, 3, s.accent);
  Hub(c, bottom, 12, s);
  Hub(c, top, 10, s);
  return Shadowed(c, 3, 2, 0.45f).ToSprite("boss_tail_segment", kPixelsPerUnit, {0.5f, jb / float(H)});
}

// The barb is drawn after the bulb and starts on it, since the bulb's top edge is at y = 40 and
// the barb's base at 48. The root at y = 106 of 128 gives a pivot of 22 / 128 from the bottom.
std::shared_ptr<SpriteImage> Stinger(const Steel& s) {
  const int W = 72, H = 128;
  const Vec2 root{36, 106};
  ArtCanvas c(W, H);
  // A bulb with a hooked barb: the barb holds the tail's gun.
  c.Fill(Ellipse({36, 74}, 28, 34, 40), s.outline);
  c.Fill(Ellipse({36, 74}, 25, 31, 40), Radial({28, 64}, 40, s.light, s.dark));
  c.Fill({{26, 48}, {46, 48}, {40, 6}, {32, 6}}, s.outline);
  c.Fill({{29, 48}, {43, 48}, {38, 9}, {34, 9}}, Linear({29, 0}, s.light, {43, 0}, s.dark));
  c.Fill(Circle({36, 10}, 6, 16), Radial({36, 10}, 7, Color(1, 1, 1), s.glow));
  c.Fill(Circle({36, 74}, 12, 24), Radial({36, 74}, 12, s.glow, s.accentDark));
  Hub(c, root, 12, s);
  return Shadowed(c, 3, 2, 0.45f).ToSprite("boss_stinger", kPixelsPerUnit, {0.5f, float(H - root.y) / float(H)});
}

// Built up like the crawler's hull: housings, armour, details, and last the well at the canvas
// centre. Its outlined radius of 74 exceeds the 57 of the colossus turret's body.
std::shared_ptr<SpriteImage> ColossusHull(const Steel& s) {
  const int W = 400, H = 368;
  ArtCanvas c(W, H);
  const Vec2 m{200, 184};
  // A siege machine: a broad fortress hull, shoulder mounts for the claws, hips for four legs.
  for (Vec2 hip : {Vec2{70, 96}, Vec2{330, 96}, Vec2{60, 270}, Vec2{340, 270}}) {
    c.Fill(Circle(hip, 40, 40), s.outline);
    c.Fill(Circle(hip, 37, 40), Radial(hip + Vec2{-10, -10}, 48, s.light, s.dark));
    c.Fill(Circle(hip, 14, 24), Radial(hip, 14, s.glow, s.accentDark));
  }
  Polygon outer{{130, 14}, {270, 14}, {352, 84}, {372, 184}, {340, 330}, {60, 330}, {28, 184}, {48, 84}};
  Polygon inner{{132, 18}, {268, 18}, {348, 86}, {368, 184}, {337, 326}, {63, 326}, {32, 184}, {52, 86}};
  Outlined(c, outer, inner, Linear({32, 18}, Shade(s.light, 1.05f), {368, 326}, s.dark), s);
  for (float y : {90.0f, 150.0f, 260.0f}) c.Line({52, y}, {348, y}, 2.5f, s.outline);
  for (float x = 70; x < 340; x += 24) {
    Bolt(c, {x, 98}, 4, s);
    Bolt(c, {x, 252}, 4, s);
  }
  // Hazard stripes along the front, vents along the back.
  for (float x = 140; x < 262; x += 18) c.Fill({{x, 70}, {x + 9, 70}, {x + 20, 40}, {x + 11, 40}}, s.accent);
  for (float x : {96.0f, 150.0f, 226.0f, 280.0f}) {
    c.Fill(RoundedRect(x, 280, 26, 36, 4), s.outline);
    for (float y = 284; y < 312; y += 6) c.Line({x + 3, y}, {x + 23, y}, 2, Shade(s.glow, 0.7f));
  }
  c.Fill(Circle(m, 74, 56), s.outline);
  c.Fill(Circle(m, 70, 56), Shade(s.dark, 0.8f));
  c.Overlay(Worn(127u, 0.4f, kWear));
  return Shadowed(c, 7, 3, 0.5f).ToSprite("boss_colossus_hull", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> LaserBeam() {
  const int W = 96, H = 64;
  ArtCanvas c(W, H);
  // A horizontal profile repeated down the beam: white core, red-orange glow; stretched along y.
  c.Fill(Rect(0, 0, float(W), float(H)), [](Vec2 p) {
    float x = std::fabs(p.x - 48) / 48;
    // The core is full up to about 5.5 pixels from the centre line and gone at 24. There, x = 0.5
    // gives core 0 and glow 0.5, so the pixel is pure red-orange with an opacity of 0.4; at the
    // side edges the opacity falls to 0. Nothing depends on p.y, so stretching the sprite
    // lengthwise leaves the profile unchanged.
    float core = std::clamp(1.3f - x * 2.6f, 0.0f, 1.0f);
    float glow = std::clamp(1 - x, 0.0f, 1.0f);
    Color col = Mix(Rgb(0xFF3A1E), Color(1, 0.95f, 0.85f), core);
    return Color(col.r, col.g, col.b, std::min(1.0f, glow * 0.8f + core));
  });
  return c.ToSprite("boss_laser_beam", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> LaserTrain() {
  const int S = 128;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float glow = Falloff(p, {64, 64}, 64);
    float core = Falloff(p, {64, 64}, 22);
    Color col = Mix(Rgb(0xFF7A3C), Color(1, 1, 1), core);
    // The same opacity rule as in LaserBeam, but from two falloffs about the centre; the cap is
    // needed because glow and core together can exceed 1.
    return Color(col.r, col.g, col.b, std::min(1.0f, glow * 0.8f + core));
  });
  return c.ToSprite("boss_laser_train", kPixelsPerUnit);
}

} // namespace

// The list is built on the first call and the reference stays valid afterwards. It repeats the
// names added in RegisterBossArt, so a sprite added or renamed there has to be changed here as
// well.
const std::vector<std::string>& BossArtSpriteNames() {
  static const std::vector<std::string> names{
      "boss_crawler_hull", "boss_crawler_turret", "boss_twin_body",      "boss_twin_core",    "boss_scorpion_hull",
      "boss_colossus_hull", "boss_colossus_turret", "boss_limb_upper",   "boss_limb_lower",   "boss_foot",
      "boss_claw",          "boss_gun_hand",        "boss_tail_segment", "boss_stinger",      "boss_laser_beam",
      "boss_laser_train"};
  return names;
}

void RegisterBossArt() {
  // Drawn when a boss stage first names them, not at start-up; names already registered are kept.
  const std::vector<std::string> known = Assets::Names<SpriteImage>();
  auto add = [&](const char* name, std::function<std::shared_ptr<SpriteImage>()> make) {
    // The binary search relies on Assets::Names returning its names in sorted order. `known` is a
    // snapshot taken before the first add, so names added during this call are not in it.
    if (std::binary_search(known.begin(), known.end(), std::string(name))) return;
    Assets::AddLazy<SpriteImage>(name, [make = std::move(make)]() -> std::shared_ptr<const SpriteImage> { return make(); });
  };
  add("boss_crawler_hull", [] { return CrawlerHull(Gunmetal()); });
  // The turret's name appears twice, as the key for Assets and as the name given to the sprite
  // itself; keep the two equal. The same goes for the other turret and the limb pieces.
  add("boss_crawler_turret", [] { return HeavyTurret("boss_crawler_turret", Gunmetal(), 2, 44); });
  add("boss_twin_body", [] { return TwinBody(Frost()); });
  add("boss_twin_core", [] { return TwinCore(Frost()); });
  add("boss_scorpion_hull", [] { return ScorpionHull(Sand()); });
  add("boss_colossus_hull", [] { return ColossusHull(Char()); });
  add("boss_colossus_turret", [] { return HeavyTurret("boss_colossus_turret", Char(), 3, 54); });
  // The upper piece tapers from 30 to 24 pixels and the lower from 24 to 16, so their widths agree
  // where the two join.
  add("boss_limb_upper", [] { return LimbPiece("boss_limb_upper", Gunmetal(), 30, 24, true); });
  add("boss_limb_lower", [] { return LimbPiece("boss_limb_lower", Gunmetal(), 24, 16, false); });
  add("boss_foot", [] { return Foot(Gunmetal()); });
  add("boss_claw", [] { return Claw(Char()); });
  add("boss_gun_hand", [] { return GunHand(Frost()); });
  add("boss_tail_segment", [] { return TailSegment(Sand()); });
  add("boss_stinger", [] { return Stinger(Sand()); });
  add("boss_laser_beam", [] { return LaserBeam(); });
  add("boss_laser_train", [] { return LaserTrain(); });
}

} // namespace tf
