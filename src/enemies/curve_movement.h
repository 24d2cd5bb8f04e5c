#pragma once
// `CurveMovement`: moves its object along a `BezierCurve`, `speed` segments per second, and turns
// it so that its up axis points along the path (plus `angleOffset`).
#include "runtime/core/component.h"
#include "runtime/core/ref.h"

namespace tf {

class BezierCurve;

class CurveMovement : public Component {
  TF_COMPONENT(CurveMovement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("curve", &CurveMovement::curve);
    f.Field("angleOffset", &CurveMovement::angleOffset);
    f.Field("speed", &CurveMovement::speed).Range(0, 100);
  }

  Ref<BezierCurve> curve;  // the path ridden; nothing moves without one
  float angleOffset = 0;   // degrees about z added to the heading
  float speed = 5;         // segments per second

  /// One frame of `seconds`: to the curve's current position, advance, face the way ahead.
  void Advance(float seconds);
  void Update() override;
};

} // namespace tf
