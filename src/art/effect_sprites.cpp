// Bullets, explosion, smoke, particles, the pickup crate, the cloud and plain UI shapes.
#include <algorithm>
#include <cmath>

#include "art/art_parts.h"

namespace tf::art {

float Falloff(Vec2 p, Vec2 c, float r) {
  // Clamped so that points beyond `r` give 0. The curve is flat at both ends: a quarter of the way
  // out t is 0.75 and the result 0.84, halfway it is 0.5. `r` is a divisor and must be above 0.
  float t = Clamp01(1 - (p - c).Length() / r);
  return t * t * (3 - 2 * t);
}

Paint Worn(uint32_t seed, float strength, Color tint) {
  // Captured by value, since the paint is used after this call has returned.
  return [=](Vec2 p) {
    // Noise up to 0.45 leaves the paint untouched, so the wear comes in patches; noise of 0.7
    // gives half of `strength`.
    float n = Fractal(p.x / 8.0f, p.y / 8.0f, 64, 3, seed);
    return Color(tint.r, tint.g, tint.b, std::max(0.0f, n - 0.45f) * 2.0f * strength);
  };
}

std::shared_ptr<SpriteImage> MakePlayerBullet() {
  // A brass shell in a warm glow, nose up.
  const int W = 20, H = 40;
  ArtCanvas c(W, H);
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    // Squeezing y by 0.55 stretches the round glow into an upright oval: its centre lies at 11 /
    // 0.55 = 20, the canvas's middle, and it reaches 20 pixels up and down but 11 sideways.
    float g = Falloff({p.x, p.y * 0.55f}, {10, 11}, 11);
    return Color(1.0f, 0.85f, 0.35f, 0.55f * g);
  });
  // The dark outline goes first; the brass shape, a pixel narrower on each side, leaves it showing
  // as a rim.
  c.Fill({{10, 3}, {14, 10}, {14, 34}, {6, 34}, {6, 10}}, Rgb(0x3A2A0A));
  c.Fill({{10, 4.5f}, {13, 10.5f}, {13, 33}, {7, 33}, {7, 10.5f}}, Linear({7, 0}, Rgb(0xFFF1A8), {13, 0}, Rgb(0xC7962E)));
  c.Fill(Rect(7, 26, 6, 7), Linear({7, 0}, Rgb(0xD9B45A), {13, 0}, Rgb(0x8E6A1E)));
  c.Fill(Rect(6.5f, 34, 7, 4), Color(1.0f, 0.6f, 0.2f, 0.7f));
  return c.ToSprite("bullet_player", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeEnemyBullet() {
  // A red plasma ball that reads on every ground: a red halo, a near-black rim (against light
  // ground: snow, sand, concrete) and a white-hot core (against dark ground: rock, scorched earth).
  const int S = 40;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float glow = Falloff(p, {20, 20}, 20);
    return Color(1.0f, 0.16f, 0.08f, glow * 0.8f);
  });
  // Radius 11 under the 8.5 of the core leaves a rim 2.5 pixels wide.
  c.Fill(Circle({20, 20}, 11, 40), Color(0.10f, 0.02f, 0.02f, 0.95f));
  c.Fill(Circle({20, 20}, 8.5f, 36), Radial({18, 18}, 9, Rgb(0xFFFFF4), Rgb(0xFF3A1E)));
  c.Fill(Circle({18, 17.5f}, 2.6f, 16), Color(1, 1, 1, 0.95f));
  return c.ToSprite("bullet_enemy", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeExplosion() {
  // A fireball: ragged layers from dark smoke to a white-hot centre.
  const int S = 128;
  const Vec2 centre{64, 64};
  ArtCanvas c(S, S);
  // Each layer is smaller than the one before (outer sizes 58, 50, 36, 20), so the order matters:
  // the smoke drawn later would hide the hot core. The two inner layers sit slightly up and left,
  // towards the light.
  c.Fill(Burst(centre, 40, 58, 11, 3), Radial(centre, 60, Color(0.35f, 0.22f, 0.14f, 0.85f), Color(0.18f, 0.12f, 0.1f, 0.5f)));
  c.Fill(Burst(centre, 34, 50, 9, 8), Radial(centre, 50, Rgb(0xFF7A1A), Rgb(0xC2380F)));
  c.Fill(Burst({62, 62}, 24, 36, 8, 13), Radial({60, 60}, 36, Rgb(0xFFD24A), Rgb(0xFF8A1F)));
  c.Fill(Burst({60, 60}, 12, 20, 7, 21), Radial({58, 58}, 20, Rgb(0xFFFFF0), Rgb(0xFFE27A)));
  c.Overlay([](Vec2 p) {
    float n = Fractal(p.x / 12.0f, p.y / 12.0f, 64, 3, 77);
    return Color(0.25f, 0.08f, 0.02f, std::max(0.0f, n - 0.5f) * 0.9f);
  });
  c.Blur(1);
  return c.ToSprite("explosion", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeSmoke() {
  const int S = 64;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float n = Fractal(p.x / 10.0f, p.y / 10.0f, 64, 3, 41);
    // The noise makes the edge uneven. From noise of 0.75 the factor passes 1, hence the clamp on
    // the alpha below.
    float a = Falloff(p, {32, 32}, 31) * (0.55f + 0.6f * n);
    // Lit from the upper left: 0.9 in that corner, about 0.67 at the centre, and 0.55 wherever x +
    // y is 96 or more.
    float shade = 0.55f + 0.35f * Clamp01(1 - (p.x + p.y) / 96.0f);
    return Color(shade, shade, shade * 0.97f, Clamp01(a));
  });
  return c.ToSprite("smoke", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeSoftParticle() {
  const int S = 32;
  ArtCanvas c(S, S);
  c.Fill(Rect(0, 0, S, S), [](Vec2 p) {
    float t = Falloff(p, {16, 16}, 16);
    // Squared for a tighter core: halfway out the alpha is 0.25, not 0.5.
    return Color(1, 1, 1, t * t);
  });
  return c.ToSprite("particle_soft", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeSpark() {
  const int W = 8, H = 32;
  ArtCanvas c(W, H);
  c.Fill(Rect(0, 0, W, H), [](Vec2 p) {
    float across = Clamp01(1 - std::fabs(p.x - 4) / 4);
    // Brightest at y 12, above the middle, with a long tail that fades to 0 at the bottom edge.
    float along = Clamp01(1 - std::fabs(p.y - 12) / 20);
    return Color(1, 1, 1, across * across * along);
  });
  return c.ToSprite("particle_spark", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeCrate() {
  // A wooden supply crate with a stencilled star, seen from above.
  const int S = 64;
  ArtCanvas shape(S, S);
  const Color wood = Rgb(0xA8743A), woodLight = Rgb(0xCF9A55), woodDark = Rgb(0x6E4A22), frame = Rgb(0x3C2A14);
  shape.Fill(RoundedRect(6, 6, 50, 50, 4), frame);
  shape.Fill(RoundedRect(8, 8, 46, 46, 3), Linear({8, 8}, woodLight, {54, 54}, wood));
  // Seams at 19.5, 31 and 42.5 split the 46-pixel face into four planks of 11.5 each; the next,
  // 54, is its edge.
  for (float y = 19.5f; y < 50; y += 11.5f) shape.Line({9, y}, {53, y}, 1.2f, woodDark);
  shape.Overlay([](Vec2 p) {
    // Noise stretched along x and tight in y gives streaks that run with the planks.
    float grain = Noise(p.x / 14.0f, p.y / 1.6f, 64, 5);
    return Color(0.3f, 0.18f, 0.06f, grain * 0.35f);
  });
  // The brace is drawn twice, 5 wide and then 3, which leaves a dark edge of one pixel on each
  // side.
  shape.Line({12, 12}, {50, 50}, 5, woodDark);
  shape.Line({12, 12}, {50, 50}, 3, Shade(wood, 1.1f));
  for (Polygon corner : {Rect(6, 6, 9, 9), Rect(47, 6, 9, 9), Rect(6, 47, 9, 9), Rect(47, 47, 9, 9)})
    shape.Fill(corner, Linear(corner[0], Rgb(0xB9BEC2), corner[2], Rgb(0x5E6468)));
  // Each rivet is at the middle of its 9-pixel corner plate: 6 + 4.5 = 10.5 and 47 + 4.5 = 51.5.
  for (Vec2 rivet : {Vec2{10.5f, 10.5f}, Vec2{51.5f, 10.5f}, Vec2{10.5f, 51.5f}, Vec2{51.5f, 51.5f}})
    shape.Fill(Circle(rivet, 1.5f, 12), Rgb(0x2A2E31));
  // Olive disc with a light star: the player's colours.
  shape.Fill(Circle({31, 31}, 11.5f, 40), Rgb(0x2F3A14));
  shape.Fill(Circle({31, 31}, 10, 40), Radial({28, 28}, 12, Rgb(0x9AAE55), Rgb(0x5B6B2A)));
  Polygon star;
  for (int i = 0; i < 10; ++i) {
    // Ten points 36 degrees apart, outer and inner in turn, starting straight up because y grows
    // downwards: the first is (31, 24). The star reaches 7.5 above its centre but only about 6.1
    // below, so that centre is half a pixel lower than the disc's.
    float a = (-90.0f + 36.0f * float(i)) * kDegToRad, r = i % 2 == 0 ? 7.5f : 3.1f;
    star.push_back({31 + r * std::cos(a), 31.5f + r * std::sin(a)});
  }
  shape.Fill(star, Rgb(0xF2EDC8));
  ArtCanvas out(S, S);
  WithShadow(out, shape, 3, 2, 0.45f);
  return out.ToSprite("pickup_crate", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeCloud() {
  const int W = 192, H = 112;
  ArtCanvas c(W, H);
  const Vec2 puffs[] = {{52, 66}, {80, 48}, {112, 44}, {140, 60}, {96, 70}, {64, 78}, {128, 78}, {160, 74}, {34, 80}};
  // Paired with `puffs` by index: both arrays and the loop's 9 must change together. The circles
  // stay at least 10 pixels inside the canvas, which leaves room for the blur.
  const float radii[] = {26, 30, 32, 26, 30, 22, 24, 18, 16};
  for (int i = 0; i < 9; ++i)
    c.Fill(Circle(puffs[i], radii[i], 40), Linear({0, puffs[i].y - radii[i]}, Rgb(0xFFFFFF), {0, puffs[i].y + radii[i]}, Rgb(0xD6DEE8)));
  c.Blur(2);
  // A little transparency so the ground shows through at the edges.
  ArtCanvas out(W, H);
  // Faded as one finished picture; puffs drawn at 0.9 each would look denser where they overlap.
  out.Composite(c, 0, 0, 0.9f);
  return out.ToSprite("cloud", kPixelsPerUnit);
}

std::shared_ptr<SpriteImage> MakeWhite() {
  ArtCanvas c(8, 8);
  c.Fill(Rect(0, 0, 8, 8), Color::White());
  // At 8 pixels per unit the sprite is exactly one unit square, so its scale is its size in units.
  return c.ToSprite("white", 8);
}

std::shared_ptr<SpriteImage> MakeUiRounded() {
  ArtCanvas c(64, 64);
  c.Fill(RoundedRect(0, 0, 64, 64, 14, 10), Color::White());
  return c.ToSprite("ui_rounded", kPixelsPerUnit);
}

// RegisterArt checks for this sprite's name to tell whether the set is complete; under another
// name here, each call would draw everything again.
std::shared_ptr<SpriteImage> MakeUiCircle() {
  ArtCanvas c(64, 64);
  c.Fill(Circle({32, 32}, 31.5f, 64), Color::White());
  return c.ToSprite("ui_circle", kPixelsPerUnit);
}

} // namespace tf::art
