/*
 * Draws the plot's shapes and text into one image owned by the Chart. Shapes end up as filled
 * rectangles, while text is first collected in a coverage mask and then blended in the wanted
 * colour. Later calls paint over earlier ones, so the call order decides what is on top.
 */
#include "chart.h"

#include <algorithm>
#include <cmath>

#include "runtime/render/font.h"
#include "runtime/render/raster.h"

using namespace tf;

Chart::Chart(int width, int height, Color background) : image_(width, height) {
  Clear(image_, PremultipliedPixel(background));
}

void Chart::Rect(float x0, float y0, float x1, float y1, Color color) {
  // Sorting the corners lets callers give them in either order.
  FillRect(image_, std::min(x0, x1), std::min(y0, y1), std::max(x0, x1), std::max(y0, y1), PremultipliedPixel(color),
           BlendMode::Normal);
}

void Chart::Line(float x0, float y0, float x1, float y1, float thickness, Color color) {
  // Squares stamped along the line, half a pixel apart: plain and thick enough for a chart.
  const float length = std::hypot(x1 - x0, y1 - y0);
  // At least one step keeps the division below valid, and a line of no length still draws a
  // square. A length of 10 takes 20 steps.
  const int steps = std::max(1, int(std::ceil(length * 2)));
  const float h = thickness / 2;
  for (int i = 0; i <= steps; ++i) {
    const float t = float(i) / float(steps);
    const float x = x0 + (x1 - x0) * t, y = y0 + (y1 - y0) * t;
    // The squares overlap, so a translucent colour would build up along the line; alpha is
    // therefore set to 1.
    FillRect(image_, x - h, y - h, x + h, y + h, PremultipliedPixel(Color(color.r, color.g, color.b, 1)),
             BlendMode::Normal);
  }
}

void Chart::DashedHLine(float x0, float x1, float y, float dash, Color color) {
  // From 0 to 25 with a dash of 10 this draws 0 to 10 and 20 to 25, the last one cut at x1. The
  // dash must be above 0, or x would never advance.
  for (float x = x0; x < x1; x += 2 * dash) Rect(x, y - 1, std::min(x + dash, x1), y + 1, color);
}

namespace {
// The text's coverage as a mask of its own (width x face height).
std::vector<uint8_t> TextMask(FontFace& face, std::u32string_view text, int* width) {
  *width = Fonts::LineWidth(face, text);
  // Empty text has width 0; the mask still gets one column, so it is not an empty buffer.
  std::vector<uint8_t> mask(size_t(std::max(*width, 1)) * size_t(face.height()), 0);
  int pen = 0;
  uint32_t previous = 0;
  for (char32_t c : text) {
    if (previous) pen += face.Kerning(previous, c);
    const Glyph& g = face.GetGlyph(c);
    for (int y = 0; y < g.height && y < face.height(); ++y)
      for (int x = 0; x < g.width; ++x) {
        const int px = pen + g.left + x;
        if (px < 0 || px >= *width) continue;
        uint8_t& m = mask[size_t(y) * size_t(*width) + size_t(px)];
        // Kerning can make neighbouring glyphs overlap, and keeping the larger coverage stops one
        // from erasing the other.
        m = std::max(m, g.alpha[size_t(y) * size_t(g.width) + size_t(x)]);
      }
    pen += g.advance;
    previous = c;
  }
  return mask;
}
} // namespace

int Chart::Text(std::string_view utf8, float x, float y, int pixelSize, Color color, Align align) {
  FontFace* face = Fonts::Face(pixelSize);
  if (!face) return 0;
  int width = 0;
  const std::vector<uint8_t> mask = TextMask(*face, DecodeUtf8(utf8), &width);
  // x is the left edge, the middle or the right edge: with x at 100 and a width of 40, the text
  // starts at 100, 80 or 60.
  const float left = align == Align::Left ? x : align == Align::Center ? x - float(width) / 2 : x - float(width);
  DrawMask(image_, mask.data(), width, face->height(), int(std::lround(left)), int(std::lround(y)), color);
  return width;
}

void Chart::VerticalText(std::string_view utf8, float x, float y, int pixelSize, Color color) {
  FontFace* face = Fonts::Face(pixelSize);
  if (!face) return;
  int width = 0;
  const std::vector<uint8_t> mask = TextMask(*face, DecodeUtf8(utf8), &width);
  const int height = face->height();
  // Turned a quarter anticlockwise: the mask's column c becomes row (width - 1 - c).
  std::vector<uint8_t> turned(size_t(width) * size_t(height));
  for (int r = 0; r < height; ++r)
    for (int c = 0; c < width; ++c)
      turned[size_t(width - 1 - c) * size_t(height) + size_t(r)] = mask[size_t(r) * size_t(width) + size_t(c)];
  // The turned mask is height wide and width tall, so the two sizes swap places here, and x and y
  // mark its centre.
  DrawMask(image_, turned.data(), height, width, int(std::lround(x - float(height) / 2)),
           int(std::lround(y - float(width) / 2)), color);
}
