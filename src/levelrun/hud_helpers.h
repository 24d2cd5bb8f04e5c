#pragma once
// Small helpers of the level controller's files for the optional panels and bars of its HUD: a
// panel or slider the scene does not set is simply left out.
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/ui/slider.h"

namespace tf::hud {

inline bool Visible(const Ref<GameObject>& panel) { return panel && panel->shown(); }
inline void Show(const Ref<GameObject>& panel, bool visible) {
  if (panel) panel->SetShown(visible);
}
inline void SetSlider(const Ref<Slider>& slider, float value) {
  if (slider) slider->SetValue(value);
}

} // namespace tf::hud
