/*
 * Turns anchors, pivot, offset and size into a frame, one parent at a time. Frame() asks FrameOf
 * for the parent's space, which recurses upwards until a root canvas, an object without a UiRect
 * or the top of the tree ends it; FrameIn then does one step down. FrameIn also writes the
 * Transform and picks up outside moves of it, so even a plain size query can change offset.
 */
#include "runtime/ui/ui_rect.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"

namespace tf {

TF_REGISTER_COMPONENT(UiRect)

bool UiRect::IsRootCanvas(const GameObject& object) {
  if (!object.GetComponent<Canvas>()) return false;
  const GameObject* parent = object.Parent();
  // Only the direct parent counts: a Canvas below a plain object is still a root, while one
  // directly below a UiRect or another Canvas is not.
  return !parent || (!parent->GetComponent<UiRect>() && !parent->GetComponent<Canvas>());
}

UiFrame UiRect::FrameOf(const GameObject& object) {
  if (IsRootCanvas(object)) return UiFrame::Canvas(true);
  UiRect* rect = object.GetComponent<UiRect>();
  if (!rect) return UiFrame::Detached();
  return rect->Frame();
}

UiFrame UiRect::Frame() {
  const GameObject* parent = gameObject().Parent();
  return FrameIn(parent ? FrameOf(*parent) : UiFrame::Detached());
}

UiFrame UiRect::FrameIn(const UiFrame& parent) {
  Transform& t = transform();
  if (parent.uiSpace && laidOut_) {
    // Someone moved the Transform since the last layout: take the move into the offset.
    Vec2 now = t.localPosition().xy();
    if (now != writtenPosition_) offset += now - writtenPosition_;
  }
  // Example: a 1000 x 500 parent with a centred pivot has parentMin (-500, -250). Anchors (0, 0)
  // and (1, 0.5) then give lo (-500, -250) and hi (500, 0), and a centred pivot puts the reference
  // at (0, -125).
  Vec2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
  Vec2 lo{parentMin.x + anchorMin.x * parent.size.x, parentMin.y + anchorMin.y * parent.size.y};
  Vec2 hi{parentMin.x + anchorMax.x * parent.size.x, parentMin.y + anchorMax.y * parent.size.y};
  Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vec2 position = reference + offset;

  UiFrame f;
  f.size = (hi - lo) + size;
  f.pivot = pivot;
  Vec3 s = t.localScale();
  // The depth scale is left out: UI animations may set it to 0, which must not flatten the 2D part.
  f.toCanvas = parent.toCanvas * Mat4::TRS(Vec3(position), t.localRotation(), {s.x, s.y, 1});
  f.onCanvas = parent.onCanvas;
  f.uiSpace = true;

  if (parent.uiSpace) {
    t.SetLocalPosition({position.x, position.y, t.localPosition().z});
    // Must match what was just written to the Transform, or the next layout would take its own
    // write for an outside move and add it to offset.
    writtenPosition_ = position;
    laidOut_ = true;
  }
  return f;
}

void UiRect::SetSize(Vec2 wanted) {
  const GameObject* parent = gameObject().Parent();
  Vec2 parentSize = parent ? FrameOf(*parent).size : kCanvasSize;
  // Inverts the size rule of FrameIn: in a parent 1000 wide with anchors 0 and 1, asking for a
  // width of 800 stores -200.
  size = wanted - Vec2{parentSize.x * (anchorMax.x - anchorMin.x), parentSize.y * (anchorMax.y - anchorMin.y)};
}

void UiRect::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  offset = {0, 0};
  size = {0, 0};
}

void UiRect::Place(Vec2 anchor, Vec2 position, Vec2 wantedSize) {
  anchorMin = anchorMax = anchor;
  offset = position;
  size = wantedSize;
}

} // namespace tf
