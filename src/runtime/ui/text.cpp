#include "runtime/ui/text.h"

#include <cmath>

namespace tf {

TF_REGISTER_COMPONENT(Text)

Vec2 Text::MeasureText(float wrapWidth) const { return CanvasDraw::MeasureText(text, fontSize, wrapWidth); }

void Text::Draw(CanvasDraw& canvas, const UiFrame& frame) const {
  Color c = drawColor();
  if (text.empty() || c.a <= 0) return;
  // The label's vertical scale on the canvas (a label popped to twice its size shows twice the text).
  float scale = std::hypot(frame.toCanvas.m[1][0], frame.toCanvas.m[1][1]);
  if (scale <= 0 || fontSize <= 0) return;
  TextStyle style;
  style.size = fontSize * scale;
  style.color = c;
  style.align = alignment;
  style.valign = verticalAlignment;
  style.wrap = wrap;
  canvas.DrawText(text, frame.bounds(), style);
}

} // namespace tf
