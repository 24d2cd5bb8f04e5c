#pragma once
// A small vector painter for making sprites at start-up: anti-aliased polygons (circles, rounded
// rectangles and outlines are polygons too) filled with a paint (plain, gradients, or any function
// of the pixel position), soft shadows by blurring, and periodic value noise for textures.
// Pixel coordinates: origin top-left, y down, pixel centres at +0.5; sprites face up (toward -y).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "runtime/math/color.h"
#include "runtime/math/vec.h"
#include "runtime/render/sprite_image.h"

namespace tf::art {

using Polygon = std::vector<Vec2>;
/// Colour at a pixel position (straight RGBA).
using Paint = std::function<Color(Vec2)>;

Paint Solid(Color c);
/// From c0 at p0 to c1 at p1, constant beyond.
Paint Linear(Vec2 p0, Color c0, Vec2 p1, Color c1);
/// From c0 at the centre to c1 at `radius`.
Paint Radial(Vec2 centre, float radius, Color c0, Color c1);

Polygon Rect(float x, float y, float w, float h);
Polygon RoundedRect(float x, float y, float w, float h, float radius, int segmentsPerCorner = 6);
Polygon Ellipse(Vec2 centre, float rx, float ry, int segments = 48);
inline Polygon Circle(Vec2 centre, float r, int segments = 48) { return Ellipse(centre, r, r, segments); }
/// A ragged star: `points` spikes between inner and outer radius, with per-spike jitter from `seed`.
Polygon Burst(Vec2 centre, float inner, float outer, int points, uint32_t seed);
/// Moves every vertex by (dx, dy).
Polygon Moved(Polygon p, float dx, float dy);

class ArtCanvas {
public:
  ArtCanvas(int width, int height);
  int width() const { return width_; }
  int height() const { return height_; }

  /// Fills the polygon (even-odd rule) with `paint`, anti-aliased with 4 sub-rows per pixel and
  /// exact horizontal coverage. `opacity` scales the paint's alpha.
  void Fill(const Polygon& polygon, const Paint& paint, float opacity = 1);
  void Fill(const Polygon& polygon, Color color) { Fill(polygon, Solid(color)); }
  /// A line of `width` pixels from a to b with square ends.
  void Line(Vec2 a, Vec2 b, float width, Color color);
  /// Paints over the pixels already covered, keeping their coverage (shading, noise, highlights):
  /// colour = paint(pixel) blended by its alpha onto the existing colour.
  void Overlay(const Paint& paint);
  /// Box blur of `radius` pixels, three passes (about a Gaussian).
  void Blur(int radius);
  /// Draws `other` over this canvas, offset by (dx, dy) whole pixels, its alpha scaled by opacity.
  void Composite(const ArtCanvas& other, int dx = 0, int dy = 0, float opacity = 1);
  /// This canvas moved by (dx, dy) whole pixels and its pixels scaled by opacity, in place (what
  /// moved in from outside is empty): what Composite(*this, dx, dy, opacity) draws into an empty
  /// canvas, without a second canvas.
  void Move(int dx, int dy, float opacity = 1);
  /// A copy with every pixel's colour replaced by `color` (alpha kept): a silhouette for shadows.
  ArtCanvas Silhouette(Color color) const;

  /// The finished sprite (premultiplied pixels), `pixelsPerUnit`, pivot as a fraction (y up).
  std::shared_ptr<SpriteImage> ToSprite(std::string name, float pixelsPerUnit, Vec2 pivot = {0.5f, 0.5f}) const;

private:
  int width_, height_;
  std::vector<float> px_;  // premultiplied RGBA per pixel
  std::vector<float> coverage_;  // scratch row
};

/// Periodic value noise in [0, 1]: repeats every `period` lattice cells in x and y (tiles seamlessly
/// when the tile spans a whole number of periods).
float Noise(float x, float y, int period, uint32_t seed);
/// Sum of octaves of Noise, normalised to [0, 1].
float Fractal(float x, float y, int period, int octaves, uint32_t seed);

/// Colour helpers.
Color Rgb(int hex, float alpha = 1);
Color Shade(Color c, float factor);  // factor < 1 darker, > 1 lighter (alpha kept)
Color Mix(Color a, Color b, float t);

} // namespace tf::art
