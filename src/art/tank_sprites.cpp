// The tanks: tracks, hull and turret in top-down view, front up, light from the upper left.
#include <algorithm>
#include <cmath>

#include "art/art_parts.h"
#include "runtime/render/raster.h"

namespace tf::art {
namespace {

// Paints each tank as two pictures, a hull and a turret, by filling shapes from back to front on a
// canvas, so the order of the calls decides what covers what. Both painters take a palette and a
// flag that picks one of two designs, then overlay worn paint, lay a blurred shadow beneath and
// convert the result to a sprite. The turret sprite carries its ring as its pivot, and
// MakeWholeTank reads that pivot back to join a finished hull and turret into one picture.
const Color kShadowColor(0.02f, 0.04f, 0.0f, 1);  // the silhouette a shadow is blurred from

// The ten points are 36 degrees apart and alternate between the two radii. Since y grows downward,
// the start at -90 degrees is the top: point 0 is (c.x, c.y - outer), and point 1 lies at -54
// degrees on the inner radius.
Polygon Star(Vec2 c, float inner, float outer) {
  Polygon p;
  for (int i = 0; i < 10; ++i) {
    float a = (-90.0f + 36.0f * float(i)) * kDegToRad;
    float r = i % 2 == 0 ? outer : inner;
    p.push_back({c.x + r * std::cos(a), c.y + r * std::sin(a)});
  }
  return p;
}

// Noise speckle that makes paint look worn: darkens by up to `strength`.
Paint Wear(uint32_t seed, float strength) {
  // The seed and strength are captured by value because the paint is used after this call has
  // returned.
  return [=](Vec2 p) {
    float n = Fractal(p.x / 9.0f, p.y / 9.0f, 64, 3, seed);
    // Noise below 0.45 leaves the paint untouched, so the wear comes in patches. A value of 0.7
    // gives k = 0.5, which at strength 0.3 is an alpha of 0.15.
    float k = std::max(0.0f, n - 0.45f) * 2.0f;
    return Color(0.05f, 0.05f, 0.03f, k * strength);
  };
}

// Both left and right are the left edge of a track, not the outer bounds of the pair. The hull
// passes 8 and 62 with width 18, which covers 8 to 26 and 62 to 80 and so centres the pair on x =
// 44, the middle of its 88 pixels.
void Tracks(ArtCanvas& c, float left, float right, float top, float bottom, float width, const TankPalette& p) {
  for (float x : {left, right}) {
    c.Fill(RoundedRect(x - 1, top - 1, width + 2, bottom - top + 2, 5), p.outline);
    c.Fill(RoundedRect(x, top, width, bottom - top, 4.5f), Linear({x, 0}, p.trackLight, {x + width, 0}, p.track));
    // Tread links start 3 pixels in and stop short of the rear edge. With top 6 and bottom 104
    // they run from y = 9 to y = 97, 17 lines in all.
    for (float y = top + 3; y < bottom - 2; y += 5.5f) c.Line({x + 1.5f, y}, {x + width - 1.5f, y}, 2.0f, Shade(p.track, 0.55f));
    c.Line({x + width * 0.5f, top + 2}, {x + width * 0.5f, bottom - 2}, 1.2f, Color(p.trackLight.r, p.trackLight.g, p.trackLight.b, 0.5f));
  }
}

} // namespace

// Keeps what the target already holds and adds the shadow, then the shape over it. The shift is
// one pixel more downward than sideways, so an offset of 4 moves the shadow 4 right and 5 down,
// away from the light.
void WithShadow(ArtCanvas& target, const ArtCanvas& shape, int offset, int blur, float opacity) {
  ArtCanvas shadow = shape.Silhouette(kShadowColor);
  shadow.Blur(blur);
  target.Composite(shadow, offset, offset + 1, opacity);
  target.Composite(shape);
}

ArtCanvas Shadowed(const ArtCanvas& shape, int offset, int blur, float opacity) {
  // WithShadow into an empty canvas, with the shadow made in place of a second canvas: the same
  // pixels, a canvas less while large pictures (the castle) are painted.
  ArtCanvas out = shape.Silhouette(kShadowColor);
  out.Blur(blur);
  // The canvas holds nothing but the shadow up to here. The shape has to be composited last, or it
  // would be blurred, shifted and faded too.
  out.Move(offset, offset + 1, opacity);
  out.Composite(shape);
  return out;
}

TankPalette PlayerPalette() {
  // The colours are given by position, so their order has to follow the one TankPalette expects.
  return {Rgb(0x6E7F3C), Rgb(0x95A65A), Rgb(0x4B5A26), Rgb(0x262D12), Rgb(0xE3DDB4), Rgb(0xB9B38A), Rgb(0x34342E),
          Rgb(0x5C5C52)};
}
TankPalette EnemyPalette() {
  return {Rgb(0x7C8188), Rgb(0xA9AEB4), Rgb(0x51565C), Rgb(0x22252A), Rgb(0xD23A2C), Rgb(0x8C2219), Rgb(0x2E2F33),
          Rgb(0x55575C)};
}

// All coordinates are fixed pixels for this canvas size. The track outline ends at x = 81 and y =
// 105, so the shadow, shifted by 4 and 5, reaches 85 and 110 before its blur; larger shapes would
// have it cut off at the edge.
std::shared_ptr<SpriteImage> MakeTankHull(const char* name, const TankPalette& p, bool enemy) {
  const int W = 88, H = 112;
  ArtCanvas shape(W, H);
  Tracks(shape, 8, 62, 6, 104, 18, p);
  if (!enemy) {
    // The body is painted after the tracks and hides their inner edges: it starts at 18.5 while
    // the left track runs to 26. The outline is a separate shape 1.5 pixels larger on each side,
    // not a stroke.
    shape.Fill(RoundedRect(18.5f, 8.5f, 51, 95, 8), p.outline);
    shape.Fill(RoundedRect(20, 10, 48, 92, 7), Linear({20, 10}, p.light, {68, 90}, p.dark));
    // Front glacis, lit from above.
    shape.Fill({{22, 12}, {66, 12}, {61, 27}, {27, 27}}, Linear({0, 12}, Shade(p.light, 1.1f), {0, 27}, p.base));
    shape.Line({27, 27}, {61, 27}, 1.2f, p.dark);
    // Fenders along the sides.
    shape.Line({22, 30}, {22, 78}, 1.6f, Shade(p.light, 1.05f));
    shape.Line({66, 30}, {66, 78}, 1.6f, p.dark);
    // Engine deck and its grille.
    shape.Fill(RoundedRect(26, 80, 36, 18, 3), Shade(p.dark, 0.85f));
    for (float x = 29; x < 60; x += 4.5f) shape.Line({x, 83}, {x, 95}, 1.6f, p.outline);
    // Headlights, tool box and spare tread links.
    shape.Fill(Circle({26, 15}, 2.4f, 16), Rgb(0xF4EFB0));
    shape.Fill(Circle({62, 15}, 2.4f, 16), Rgb(0xF4EFB0));
    shape.Fill(RoundedRect(24, 31, 8, 16, 1.5f), Shade(p.base, 0.8f));
    shape.Fill(Star({56, 38}, 2.0f, 4.6f), Color(p.accent.r, p.accent.g, p.accent.b, 0.9f));
  } else {
    // The outline is written out by hand about 1.5 pixels outside the body, so a change to one
    // polygon needs the same change in the other.
    Polygon outer{{23, 6.5f}, {65, 6.5f}, {71.5f, 19}, {71.5f, 97}, {65, 103.5f}, {23, 103.5f}, {16.5f, 97}, {16.5f, 19}};
    Polygon body{{24, 8}, {64, 8}, {70, 20}, {70, 96}, {64, 102}, {24, 102}, {18, 96}, {18, 20}};
    shape.Fill(outer, p.outline);
    shape.Fill(body, Linear({18, 8}, p.light, {70, 96}, p.dark));
    shape.Fill({{25, 10}, {63, 10}, {67, 21}, {21, 21}}, Linear({0, 10}, Shade(p.light, 1.08f), {0, 21}, p.base));
    // Red war paint: a band across the front, chevrons on the rear.
    shape.Fill(Rect(19, 23, 50, 5), p.accent);
    shape.Fill({{26, 86}, {44, 78}, {62, 86}, {62, 91}, {44, 83}, {26, 91}}, p.accent);
    shape.Fill(Circle({28, 14}, 2.2f, 16), Rgb(0xFF5A3C));
    shape.Fill(Circle({60, 14}, 2.2f, 16), Rgb(0xFF5A3C));
    shape.Fill(RoundedRect(22, 94, 44, 6, 2), Shade(p.dark, 0.8f));
    for (float x = 26; x < 64; x += 6) shape.Line({x, 95}, {x, 99}, 1.5f, p.outline);
  }
  // Wear goes on before the shadow is added, so the speckle is laid over the paint and not over
  // the finished picture. Each design has its own fixed seed.
  shape.Overlay(Wear(enemy ? 17u : 5u, enemy ? 0.18f : 0.3f));
  ArtCanvas out(W, H);
  WithShadow(out, shape, 4, 2, 0.5f);
  return out.ToSprite(name, kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeTankTurret(const char* name, const TankPalette& p, bool enemy) {
  const int W = 64;
  if (!enemy) {
    const int H = 124;
    // The point the turret turns about, in pixels from the top left. The pivot follows it, but the
    // barrel, hatch and star have fixed coordinates and would have to be moved by hand. Its x must
    // stay at half of W, since the pivot's x is a plain 0.5.
    const Vec2 ring{32, 84};
    ArtCanvas shape(W, H);
    // Barrel with a muzzle brake.
    shape.Fill(RoundedRect(27.5f, 3, 9, 72, 2.5f), p.outline);
    shape.Fill(RoundedRect(28.75f, 12, 6.5f, 62, 2), Linear({28.75f, 0}, p.light, {35.25f, 0}, p.dark));
    shape.Fill(RoundedRect(26.5f, 4, 11, 10, 2), Linear({26.5f, 0}, p.base, {37.5f, 0}, Shade(p.dark, 0.7f)));
    shape.Line({30, 16}, {30, 70}, 1.0f, Color(1, 1, 0.85f, 0.25f));
    // Rear bustle, then the cast turret body.
    shape.Fill(RoundedRect(16.5f, 90.5f, 31, 17, 6), p.outline);
    shape.Fill(RoundedRect(18, 92, 28, 14, 5), Linear({18, 92}, p.base, {46, 106}, p.dark));
    shape.Fill(RoundedRect(23.5f, 55.5f, 17, 16, 3.5f), p.outline);
    shape.Fill(RoundedRect(25, 57, 14, 13, 3), p.base);
    shape.Fill(Ellipse(ring, 22, 21), p.outline);
    shape.Fill(Ellipse(ring, 20.5f, 19.5f), Radial({26, 77}, 26, Shade(p.light, 1.08f), p.dark));
    // Commander's hatch and a star.
    shape.Fill(Circle({41, 89}, 6.2f, 24), p.outline);
    shape.Fill(Circle({41, 89}, 5.0f, 24), Radial({39, 87}, 6, p.light, p.base));
    shape.Fill(Circle({41, 89}, 1.8f, 12), p.dark);
    shape.Fill(Star({23, 84}, 2.2f, 5.2f), p.accent);
    shape.Overlay(Wear(9u, 0.3f));
    ArtCanvas out(W, H);
    WithShadow(out, shape, 3, 2, 0.45f);
    // Pivots are measured from the bottom as a fraction of the height, while the ring is measured
    // from the top: (124 - 84) / 124 is about 0.32.
    return out.ToSprite(name, kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
  }
  const int H = 112;
  const Vec2 ring{32, 79};
  ArtCanvas shape(W, H);
  shape.Fill(RoundedRect(25.5f, 6.5f, 13, 58, 2.5f), p.outline);
  shape.Fill(RoundedRect(27, 8, 10, 56, 2), Linear({27, 0}, p.light, {37, 0}, p.dark));
  shape.Fill(Rect(27, 12, 10, 4), p.accent);
  shape.Line({29.5f, 18}, {29.5f, 60}, 1.0f, Color(1, 1, 1, 0.22f));
  Polygon outer{{17.5f, 60.5f}, {46.5f, 60.5f}, {53.5f, 71.5f}, {53.5f, 88.5f}, {44.5f, 97.5f}, {19.5f, 97.5f}, {10.5f, 88.5f}, {10.5f, 71.5f}};
  Polygon body{{18, 62}, {46, 62}, {52, 72}, {52, 88}, {44, 96}, {20, 96}, {12, 88}, {12, 72}};
  shape.Fill(outer, p.outline);
  shape.Fill(body, Linear({12, 62}, Shade(p.light, 1.05f), {52, 96}, p.dark));
  shape.Fill(Rect(12.5f, 76, 39, 6), p.accent);
  shape.Fill(Rect(12.5f, 82, 39, 1.5f), p.accentDark);
  // This hatch repeats the ring's position as plain numbers, so it has to move together with ring.
  shape.Fill(Circle({32, 79}, 6.5f, 24), p.outline);
  shape.Fill(Circle({32, 79}, 5.2f, 24), Radial({30, 77}, 6, Rgb(0xFF8A6A), p.accentDark));
  shape.Fill(Circle({30.5f, 77.5f}, 1.5f, 12), Color(1, 1, 1, 0.8f));
  shape.Overlay(Wear(23u, 0.3f));
  ArtCanvas out(W, H);
  WithShadow(out, shape, 3, 2, 0.45f);
  return out.ToSprite(name, kPixelsPerUnit, {0.5f, float(H - ring.y) / float(H)});
}

std::shared_ptr<SpriteImage> MakeWholeTank(const char* name, const SpriteImage& hull, const SpriteImage& turret) {
  // The turret's ring sits on the hull's centre; the picture grows upward to hold the barrel.
  int ringX = int(std::lround(turret.pivot.x * float(turret.width)));
  // Undoes the flip made for the pivot. The player's turret gives (1 - 40 / 124) * 124 = 84 again,
  // and rounding absorbs the float error.
  int ringY = int(std::lround((1 - turret.pivot.y) * float(turret.height)));
  int hullCx = hull.width / 2, hullCy = hull.height / 2;
  int turretX = hullCx - ringX, turretY = hullCy - ringY;
  // A negative turretY is how far the barrel sticks out above the hull. For the player, 56 - 84 =
  // -28, so the picture becomes 112 + 28 = 140 high. The width stays that of the hull.
  int top = std::min(0, turretY);
  int W = hull.width, H = hull.height - top;
  auto out = std::make_shared<SpriteImage>();
  out->name = name;
  out->width = W;
  out->height = H;
  // Pixels are copied one to one, so the turret must have been made at the same scale as the hull.
  out->pixelsPerUnit = hull.pixelsPerUnit;
  out->pixels.assign(size_t(W) * size_t(H), 0);
  auto blit = [&](const SpriteImage& s, int ox, int oy) {
    for (int y = 0; y < s.height; ++y)
      for (int x = 0; x < s.width; ++x) {
        int tx = x + ox, ty = y + oy;
        // Turret pixels outside the picture are dropped. The test must precede the index, because
        // a negative coordinate cast to size_t would become huge.
        if (tx < 0 || ty < 0 || tx >= W || ty >= H) continue;
        uint32_t& d = out->pixels[size_t(ty) * size_t(W) + size_t(tx)];
        d = BlendOver(d, s.At(x, y));
      }
  };
  // The hull goes first so that the turret blends over it. Subtracting top shifts both down by the
  // added rows: 28 for the player's hull and 0 for its turret.
  blit(hull, 0, -top);
  blit(turret, turretX, turretY - top);
  // The pivot stays on the hull's centre in spite of the added rows: (140 - (56 + 28)) / 140 = 0.4
  // for the player.
  out->pivot = {0.5f, float(H - (hullCy - top)) / float(H)};
  return out;
}

} // namespace tf::art
