#pragma once
// A UI text label (DejaVu Sans): `text` placed in the object's rectangle by `alignment` (each
// line left, centred or right) and `verticalAlignment` (the block at the top, middle or bottom).
// `fontSize` is the em height in canvas units and grows with the object's scale. Lines longer
// than the rectangle run over its edges unless `wrap` breaks them at spaces. Hide a label with
// SetEnabled(false) (or its object with SetShown(false)).
//
// Labels do not catch the pointer by default (`raycastTarget` false), so a label over a button or
// over the play field never swallows a press.
#include <string>

#include "runtime/core/enum_names.h"
#include "runtime/ui/graphic.h"

namespace tf {

// The alignments are the renderer's (canvas_draw.h); their names, for scene files, are given here
// where labels load them.
TF_ENUM_NAMES(TextAlign, Left, Center, Right)
TF_ENUM_NAMES(TextVAlign, Top, Middle, Bottom)

class Text final : public Graphic {
  TF_COMPONENT(Text)
public:
  template <class F> static void Fields(F& f) {
    Graphic::Fields(f);
    f.Field("text", &Text::text);
    f.Field("fontSize", &Text::fontSize).Range(1, 1000);
    f.Field("alignment", &Text::alignment);
    f.Field("verticalAlignment", &Text::verticalAlignment);
    f.Field("wrap", &Text::wrap);
  }

  Text() { raycastTarget = false; }

  std::string text;  // UTF-8
  float fontSize = 48;
  TextAlign alignment = TextAlign::Center;
  TextVAlign verticalAlignment = TextVAlign::Middle;
  bool wrap = false;

  /// Width and height the text covers at its font size (unscaled canvas units), wrapped at
  /// `wrapWidth` when above 0.
  Vec2 MeasureText(float wrapWidth = 0) const;

  void Draw(CanvasDraw& canvas, const UiFrame& frame) const override;
};

} // namespace tf
