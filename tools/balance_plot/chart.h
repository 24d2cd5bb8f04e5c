#pragma once
// Drawing a chart into a picture: rectangles, thick lines and text, in pixels (origin top-left).
#include <string_view>

#include "runtime/math/color.h"
#include "runtime/render/image.h"

class Chart {
public:
  Chart(int width, int height, tf::Color background);

  tf::Image& image() { return image_; }
  void Rect(float x0, float y0, float x1, float y1, tf::Color color);
  /// A line `thickness` pixels wide from (x0, y0) to (x1, y1).
  void Line(float x0, float y0, float x1, float y1, float thickness, tf::Color color);
  /// Dashes of `dash` pixels with gaps as long, along a horizontal line.
  void DashedHLine(float x0, float x1, float y, float dash, tf::Color color);
  enum class Align { Left, Center, Right };
  /// One line of text at `pixelSize`, its top at `y`; aligned on `x`. Returns its width.
  int Text(std::string_view utf8, float x, float y, int pixelSize, tf::Color color, Align align = Align::Left);
  /// Text turned a quarter anticlockwise (read bottom to top), centred on (x, y).
  void VerticalText(std::string_view utf8, float x, float y, int pixelSize, tf::Color color);

private:
  tf::Image image_;
};
