#pragma once
// A slider: a value between minValue and maxValue (0 and 1 by default) shown by a fill rectangle
// and a handle, and set by pressing and dragging when interactable. A press on the handle keeps
// the handle's offset to the finger; a press elsewhere on the track jumps the value there.
//
// The track is the rectangle of the handle's parent (the "slide area"), else of the fill's
// parent, else the slider's own. The slider sets the anchors of `fillRect` along its axis from the
// start to the value, and pins `handleRect`'s anchors at the value; the other offsets of both stay
// as the scene has them.
//
// Every change of the value (a drag or SetValue) calls the data binding `onValueChanged` and then
// the code listeners with the new value. Writing the `value` field directly, or
// SetValueWithoutNotify, changes it silently.
#include <functional>
#include <vector>

#include "runtime/core/component_call.h"
#include "runtime/core/enum_names.h"
#include "runtime/ui/ui_rect.h"
#include "runtime/ui/selectable.h"

namespace tf {

enum class SliderDirection { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
TF_ENUM_NAMES(SliderDirection, LeftToRight, RightToLeft, BottomToTop, TopToBottom)

class Slider final : public Selectable {
  TF_COMPONENT(Slider)
public:
  template <class F> static void Fields(F& f) {
    Selectable::Fields(f);
    f.Field("fillRect", &Slider::fillRect);
    f.Field("handleRect", &Slider::handleRect);
    f.Field("direction", &Slider::direction);
    f.Field("minValue", &Slider::minValue);
    f.Field("maxValue", &Slider::maxValue);
    f.Field("wholeNumbers", &Slider::wholeNumbers);
    f.Field("value", &Slider::value);
    f.Field("onValueChanged", &Slider::onValueChanged);
  }

  Ref<UiRect> fillRect;
  Ref<UiRect> handleRect;
  SliderDirection direction = SliderDirection::LeftToRight;
  float minValue = 0;
  float maxValue = 1;
  /// Round the value to whole numbers.
  bool wholeNumbers = false;
  float value = 0;
  ComponentCall onValueChanged;

  /// The value clamped to the range (and rounded when wholeNumbers).
  float Value() const { return Constrain(value); }
  /// Sets the value (clamped); when it changes, updates the look and notifies.
  void SetValue(float v);
  void SetValueWithoutNotify(float v);
  /// The value as a fraction 0..1 of the range.
  float normalizedValue() const;
  void SetNormalizedValue(float t);

  void AddListener(std::function<void(float)> listener) { listeners_.push_back(std::move(listener)); }
  void RemoveAllListeners() { listeners_.clear(); }

  /// Moves the fill and the handle to the value (done every frame in LateUpdate and on changes).
  void UpdateVisuals();

  void OnEnable() override;
  void LateUpdate() override;

protected:
  void Pressed(const PointerEventData& data) override;
  void Dragged(const PointerEventData& data) override;

private:
  float Constrain(float v) const;
  bool horizontal() const { return direction == SliderDirection::LeftToRight || direction == SliderDirection::RightToLeft; }
  bool reversed() const { return direction == SliderDirection::RightToLeft || direction == SliderDirection::TopToBottom; }
  /// The track's layout.
  UiFrame TrackFrame();
  /// The fraction 0..1 along the track at a canvas point, less the grab offset.
  bool FractionAt(Vec2 canvasPoint, float& fraction);
  void Set(float v, bool notify);

  std::vector<std::function<void(float)>> listeners_;
  float grabOffset_ = 0;  // along the axis, track space: finger minus handle centre at the press
};

} // namespace tf
