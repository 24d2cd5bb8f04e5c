#pragma once
// `MoneyAlert`: the small not-enough-coins text. Init shows it at a position and lets it rise for
// `duration` seconds, then hides it. A second alert while one runs restarts the text at the
// position; both rises move it and the first to finish hides it.
#include "runtime/core/component.h"
#include "runtime/math/vec.h"

namespace tf {

class UiRect;

class MoneyAlert final : public Component {
  TF_COMPONENT(MoneyAlert)
public:
  template <class F> static void Fields(F& f) {
    f.Field("text", &MoneyAlert::text);
    f.Field("duration", &MoneyAlert::duration).Range(0, 3600);
    f.Field("speed", &MoneyAlert::speed).Range(-5000, 5000);
  }

  Ref<UiRect> text;  // the alert's label rectangle
  float duration = 0.5f;    // seconds the alert shows
  float speed = 10;         // canvas units per second upward

  /// Shows the alert at `position` (the UiRect offset in the text's parent).
  void Init(Vec2 position);
};

} // namespace tf
