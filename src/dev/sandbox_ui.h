#pragma once
// The UI part of the development scene "Sandbox": a strip of widgets along the bottom of the
// picture (canvas y below 600, which the scene's world part leaves free) and a touch area over
// the field above it.
//   - a heading label;
//   - a button bound (as a scene file would bind it) to SandboxUiController.CountClick, which
//     counts the clicks in a label;
//   - a slider bound to SandboxUiController.ShowSliderValue, which recolours a swatch and shows
//     the value;
//   - a touch area whose press and release show in a label.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class Slider;
class Text;
class UiImage;

/// Adds the UI builder to the "Sandbox" scene (adding the scene if needed). Idempotent.
void RegisterSandboxUi();

/// The widgets' operations.
class SandboxUiController final : public Component {
  TF_COMPONENT(SandboxUiController)
public:
  template <class F> static void Fields(F& f) {
    f.Field("clickLabel", &SandboxUiController::clickLabel);
    f.Field("valueLabel", &SandboxUiController::valueLabel);
    f.Field("touchLabel", &SandboxUiController::touchLabel);
    f.Field("swatch", &SandboxUiController::swatch);
    f.Field("slider", &SandboxUiController::slider);
    f.Field("clicks", &SandboxUiController::clicks);
    f.Method("CountClick", &SandboxUiController::CountClick);
    f.Method("ShowSliderValue", &SandboxUiController::ShowSliderValue);
    f.Method("TouchDown", &SandboxUiController::TouchDown);
    f.Method("TouchUp", &SandboxUiController::TouchUp);
  }

  Ref<Text> clickLabel;
  Ref<Text> valueLabel;
  Ref<Text> touchLabel;
  Ref<UiImage> swatch;
  Ref<Slider> slider;
  int clicks = 0;

  void CountClick();
  /// Reads the slider (not an argument), like the game's volume controls.
  void ShowSliderValue();
  void TouchDown();
  void TouchUp();

  void Start() override;

private:
  void ShowClicks();
};

} // namespace tf
