#pragma once
// What a UI object shows: the base of UiImage and Text. A graphic draws into its object's rectangle
// with `color`, multiplied by `tint` (set by a Button or Slider for the pressed and disabled
// looks, so game code may set `color` freely). A graphic with `raycastTarget` catches the pointer
// over its rectangle: the press goes to the first Button, Slider or TouchArea found on it or its
// parents, and nothing below it is reached.
#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/render/canvas_draw.h"
#include "runtime/ui/ui_frame.h"

namespace tf {

class Graphic : public Component {
public:
  template <class F> static void Fields(F& f) {
    f.Field("color", &Graphic::color);
    f.Field("raycastTarget", &Graphic::raycastTarget);
  }

  Color color = Color::White();
  bool raycastTarget = true;
  /// Set each frame by the Button or Slider that targets this graphic; white otherwise. Not data.
  Color tint = Color::White();

  Color drawColor() const { return color * tint; }
  /// Records the drawing of this graphic laid out as `frame`.
  virtual void Draw(CanvasDraw& canvas, const UiFrame& frame) const = 0;
};

} // namespace tf
