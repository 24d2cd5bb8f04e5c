/*
 * Turns pointer positions into a value and the value into anchors. A press or drag becomes a
 * fraction of the track, is scaled to the range and ends in Set, which constrains it and moves the
 * visuals before it notifies. LateUpdate moves them again, so a value written directly to the
 * field also shows.
 */
#include "runtime/ui/slider.h"

#include <cmath>

#include "runtime/core/game_object.h"
#include "runtime/ui/ui_callbacks.h"

namespace tf {

TF_REGISTER_COMPONENT(Slider)

float Slider::Constrain(float v) const {
  // The limits may stand in reverse: minValue 10 and maxValue 0 still clamp to 0..10.
  float lo = minValue < maxValue ? minValue : maxValue, hi = minValue < maxValue ? maxValue : minValue;
  if (std::isnan(v)) v = lo;
  v = Clamp(v, lo, hi);
  return wholeNumbers ? std::round(v) : v;
}

float Slider::normalizedValue() const {
  if (maxValue == minValue) return 0;
  // With reversed limits both differences change sign: 8 between 10 and 0 gives -2 / -10 = 0.2.
  return Clamp01((Value() - minValue) / (maxValue - minValue));
}

void Slider::SetNormalizedValue(float t) { SetValue(minValue + (maxValue - minValue) * Clamp01(t)); }
void Slider::SetValue(float v) { Set(v, true); }
void Slider::SetValueWithoutNotify(float v) { Set(v, false); }

void Slider::Set(float v, bool notify) {
  float next = Constrain(v);
  // Compared with the constrained value: a field holding 5 in the range 0..1 counts as 1, so
  // setting 1 notifies nobody.
  bool changed = next != Value();
  value = next;
  UpdateVisuals();
  if (!changed || !notify) return;
  InvokeBinding(onValueChanged, *this, "Slider value change");
  // A copy, so that a listener may add or remove listeners during the loop.
  std::vector<std::function<void(float)>> listeners = listeners_;
  for (const auto& l : listeners) RunGuarded(*this, "Slider value change", [&] { l(next); });
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  int axis = horizontal() ? 0 : 1;
  auto set = [axis](Vec2& v, float x) { (axis == 0 ? v.x : v.y) = x; };
  // Right to left at 0.3, the fill spans 0.7 to 1 and the handle sits at 0.7.
  if (UiRect* fill = fillRect.Get()) {
    set(fill->anchorMin, reversed() ? 1 - t : 0);
    set(fill->anchorMax, reversed() ? 1 : t);
  }
  if (UiRect* handle = handleRect.Get()) {
    set(handle->anchorMin, reversed() ? 1 - t : t);
    set(handle->anchorMax, reversed() ? 1 - t : t);
  }
}

void Slider::OnEnable() {
  Selectable::OnEnable();
  UpdateVisuals();
}

void Slider::LateUpdate() {
  Selectable::LateUpdate();
  UpdateVisuals();
}

UiFrame Slider::TrackFrame() {
  for (UiRect* part : {handleRect.Get(), fillRect.Get()})
    if (part)
      if (const GameObject* parent = part->gameObject().Parent()) return UiRect::FrameOf(*parent);
  return UiRect::FrameOf(gameObject());
}

bool Slider::FractionAt(Vec2 canvasPoint, float& fraction) {
  UiFrame track = TrackFrame();
  Vec2 local;
  if (!track.ToLocal(canvasPoint, local)) return false;
  CanvasRect r = track.localRect();
  float along = horizontal() ? (local.x - r.x) : (local.y - r.y);
  float length = horizontal() ? r.w : r.h;
  if (length <= 0) return false;
  // Handle centre at 100, grabbed at 110 on a track 200 long: (110 - 10) / 200 = 0.5, the value it
  // had.
  float t = Clamp01((along - grabOffset_) / length);
  fraction = reversed() ? 1 - t : t;
  return true;
}

void Slider::Pressed(const PointerEventData& data) {
  grabOffset_ = 0;
  // Grabbing the handle keeps its offset to the finger, so the value does not jump.
  if (UiRect* handle = handleRect.Get(); handle && handle->ContainsCanvasPoint(data.canvasPosition)) {
    UiFrame track = TrackFrame();
    Vec2 finger, centre;
    UiFrame h = handle->Frame();
    CanvasRect hr = h.localRect();
    if (track.ToLocal(data.canvasPosition, finger) && track.ToLocal(h.ToCanvas({hr.x + hr.w * 0.5f, hr.y + hr.h * 0.5f}), centre))
      grabOffset_ = horizontal() ? finger.x - centre.x : finger.y - centre.y;
  }
  Dragged(data);
}

void Slider::Dragged(const PointerEventData& data) {
  float t;
  if (FractionAt(data.canvasPosition, t)) SetNormalizedValue(t);
}

} // namespace tf
