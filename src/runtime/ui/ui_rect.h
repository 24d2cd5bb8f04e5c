#pragma once
// The rectangle of a UI object, laid out inside its parent's rectangle by anchors (the layout of
// the UI's 1080 x 2160 reference canvas). It sits beside the object's Transform, whose local
// scale and rotation (about z) it honours, scaling and turning around the pivot.
//
// All values are canvas units, y up:
//   anchorMin, anchorMax  fractions of the parent's rectangle, (0, 0) its bottom-left corner. Equal
//                         anchors pin the object to one point; different ones stretch it.
//   size                  the laid-out size minus the distance between the anchors (the plain
//                         size when the anchors are equal).
//   pivot                 the point of the object's own rectangle (fractions of its size) that the
//                         offset places, and around which it scales.
//   offset                the pivot's offset from the anchors' reference point (the point between
//                         the anchors at the pivot's fractions).
// So frameSize() = parent size * (anchorMax - anchorMin) + size.
//
// The object's Transform follows the layout: its local position is the pivot's position in the
// parent's space, so world positions of UI objects are canvas points (the canvas root sits at
// (540, 1080)). Moving the Transform (SetPosition, Translate) moves the rectangle: the change is
// taken into the offset at the next layout. The first layout of a new or cloned object takes the
// offset (a clone's instantiation position is not used).
#include "runtime/core/component.h"
#include "runtime/ui/ui_frame.h"

namespace tf {

class UiRect final : public Component {
  TF_COMPONENT(UiRect)
public:
  template <class F> static void Fields(F& f) {
    f.Field("anchorMin", &UiRect::anchorMin).Range(0, 1);
    f.Field("anchorMax", &UiRect::anchorMax).Range(0, 1);
    f.Field("offset", &UiRect::offset);
    f.Field("size", &UiRect::size);
    f.Field("pivot", &UiRect::pivot).Range(-10, 10);
  }

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 offset{0, 0};
  Vec2 size{100, 100};
  Vec2 pivot{0.5f, 0.5f};

  /// Size of the rectangle before scales, canvas units.
  Vec2 frameSize() { return Frame().size; }
  /// The rectangle in own space (origin at the pivot).
  CanvasRect rect() { return Frame().localRect(); }
  /// Axis-aligned bounds on the canvas, after every scale and rotation up to the canvas.
  CanvasRect canvasRect() { return Frame().bounds(); }
  /// The pivot as a canvas point.
  Vec2 canvasPosition() { return Frame().ToCanvas({0, 0}); }
  bool ContainsCanvasPoint(Vec2 canvasPoint) { return Frame().Contains(canvasPoint); }

  /// Keeps the anchors and sets size so that the size becomes `size`.
  void SetSize(Vec2 size);
  /// Fills the parent: anchors (0, 0)-(1, 1), no offsets.
  void Stretch();
  /// Pins the rectangle to one anchor point with this size and offset.
  void Place(Vec2 anchor, Vec2 position, Vec2 size);

  /// The current layout, computed from the canvas down (keeps the Transforms on the way in step).
  UiFrame Frame();
  /// This rectangle inside the parent space `parent` (one layout step; keeps the Transform in step).
  UiFrame FrameIn(const UiFrame& parent);

  /// The space `object` gives its children: the canvas for a root canvas, its rectangle for an
  /// object with a UiRect, else a detached canvas-sized space (not drawn).
  static UiFrame FrameOf(const GameObject& object);
  /// A Canvas component on an object whose parent is no UI object.
  static bool IsRootCanvas(const GameObject& object);

private:
  bool laidOut_ = false;    // the Transform holds the position this layout wrote last
  Vec2 writtenPosition_{};  // that position (local, canvas units)
};

} // namespace tf
