/*
 * Computes UI rectangles from anchors, pivot and the parent's frame. Frame climbs through FrameOf
 * to a root canvas or a detached object, and FrameIn then resolves each level on the way back.
 * Within UI space it also writes the position to the Transform and remembers it, so the next
 * layout can detect outside moves.
 */
#include "runtime/ui/rect_transform.h"

#include "runtime/core/game_object.h"
#include "runtime/ui/canvas.h"

namespace tf {

TF_REGISTER_COMPONENT(RectTransform)

bool RectTransform::IsRootCanvas(const GameObject& object) {
  if (!object.GetComponent<Canvas>()) return false;
  const GameObject* parent = object.Parent();
  return !parent || (!parent->GetComponent<RectTransform>() && !parent->GetComponent<Canvas>());
}

UiFrame RectTransform::FrameOf(const GameObject& object) {
  if (IsRootCanvas(object)) return UiFrame::Canvas(true);
  RectTransform* rt = object.GetComponent<RectTransform>();
  if (!rt) return UiFrame::Detached();
  return rt->Frame();
}

UiFrame RectTransform::Frame() {
  const GameObject* parent = gameObject().Parent();
  return FrameIn(parent ? FrameOf(*parent) : UiFrame::Detached());
}

UiFrame RectTransform::FrameIn(const UiFrame& parent) {
  Transform& t = transform();
  if (parent.uiSpace && laidOut_) {
    // Someone moved the Transform since the last layout: take the move into the anchored position.
    Vec2 now = t.localPosition().xy();
    // Written at x 10 and found at 15, the object keeps the 5 as part of its anchored position.
    if (now != writtenPosition_) anchoredPosition += now - writtenPosition_;
  }
  // The parent's lower left corner measured from its pivot: a width of 200 with pivot 0.5 gives
  // -100.
  Vec2 parentMin{-parent.pivot.x * parent.size.x, -parent.pivot.y * parent.size.y};
  Vec2 lo{parentMin.x + anchorMin.x * parent.size.x, parentMin.y + anchorMin.y * parent.size.y};
  Vec2 hi{parentMin.x + anchorMax.x * parent.size.x, parentMin.y + anchorMax.y * parent.size.y};
  Vec2 reference{lo.x + (hi.x - lo.x) * pivot.x, lo.y + (hi.y - lo.y) * pivot.y};
  Vec2 position = reference + anchoredPosition;

  UiFrame f;
  // With equal anchors `sizeDelta` is the size itself; with anchors 0 to 1 in a 900 wide parent,
  // -40 gives 860.
  f.size = (hi - lo) + sizeDelta;
  f.pivot = pivot;
  Vec3 s = t.localScale();
  // The depth scale is left out: UI animations may set it to 0, which must not flatten the 2D part.
  f.toCanvas = parent.toCanvas * Mat4::TRS(Vec3(position), t.localRotation(), {s.x, s.y, 1});
  f.onCanvas = parent.onCanvas;
  f.uiSpace = true;

  if (parent.uiSpace) {
    t.SetLocalPosition({position.x, position.y, t.localPosition().z});
    writtenPosition_ = position;
    laidOut_ = true;
  }
  return f;
}

void RectTransform::SetSize(Vec2 size) {
  // The reverse of the size step in FrameIn, so set the anchors first: changing them afterwards
  // changes the resulting size.
  const GameObject* parent = gameObject().Parent();
  Vec2 parentSize = parent ? FrameOf(*parent).size : kCanvasSize;
  sizeDelta = size - Vec2{parentSize.x * (anchorMax.x - anchorMin.x), parentSize.y * (anchorMax.y - anchorMin.y)};
}

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  anchoredPosition = {0, 0};
  sizeDelta = {0, 0};
}

void RectTransform::Place(Vec2 anchor, Vec2 position, Vec2 size) {
  anchorMin = anchorMax = anchor;
  anchoredPosition = position;
  sizeDelta = size;
}

} // namespace tf
