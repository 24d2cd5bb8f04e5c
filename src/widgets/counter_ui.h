#pragma once
// `CounterUI`: on a label's object, gives the label a short pop when its counter changes in the
// counter's chosen direction: it grows to `fadeSizeMultiplier` times its size and turns
// `fadeColor`, then returns, over `fadeTime` seconds of scaled time (two halves on the timeline).
#include "runtime/core/component.h"
#include "runtime/math/color.h"
#include "runtime/math/vec.h"

namespace tf {

class Text;

class CounterUI final : public Component {
  TF_COMPONENT(CounterUI)
public:
  template <class F> static void Fields(F& f) {
    f.Field("text", &CounterUI::text);
    f.Field("fadeSizeMultiplier", &CounterUI::fadeSizeMultiplier).Range(0, 100);
    f.Field("fadeColor", &CounterUI::fadeColor);
    f.Field("fadeTime", &CounterUI::fadeTime).Range(0, 3600);
    f.Method("Animate", &CounterUI::Animate);
  }

  Ref<Text> text;  // the label whose colour pops; normally the label on this object
  float fadeSizeMultiplier = 2;
  Color fadeColor{0, 1, 0, 1};
  float fadeTime = 0.1f;  // seconds, the whole pop
  // Captured on creation and never changed, so overlapping pops return to the same rest state.
  Color defaultColor;
  Vec3 defaultScale;

  void OnCreate() override;
  /// Starts one pop. A pop already running goes on beside it; both end at rest.
  void Animate();

private:
  void Apply(Vec3 scale, Color color);
};

} // namespace tf
