#pragma once
// The root of a UI tree: the 1080 x 2160 reference canvas, scaled onto the game's picture and drawn
// over the world. Its children are laid out by their UiRects; the canvas object itself needs
// none. Canvases draw in ascending `sortingOrder` (then in the order they were shown), so a canvas
// with a higher order is on top and receives the pointer first. A Canvas below another UI object
// is not a root: it is laid out and drawn as part of its parent's tree.
//
// The canvas object's Transform is kept at (540, 1080), so that world positions of UI objects are
// canvas points.
#include "runtime/core/component.h"

namespace tf {

class Canvas final : public Component {
  TF_COMPONENT(Canvas)
public:
  template <class F> static void Fields(F& f) { f.Field("sortingOrder", &Canvas::sortingOrder).Range(-1000, 1000); }

  int sortingOrder = 0;

  /// Puts a root canvas's object at (540, 1080) (the layout does so every frame).
  void KeepAtCanvasCentre();

  void OnEnable() override;
  void OnDisable() override;
};

} // namespace tf
