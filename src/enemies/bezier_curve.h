#pragma once
// `BezierCurve`: a closed path of cubic Bézier segments through control points, read live from
// scene objects (moving a point or its handle reshapes the path). A walker state (`currentPoint`,
// `percentage`) says where on the path the curve's rider is; `CurveMovement` rides it.
//
// Segment i runs from point i to point i + 1 with the handles as the inner control points; the
// segment that closes the loop (last point back to the first) mirrors both handles through their
// points, so the loop is smooth where it closes.
#include <cstdint>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/color.h"
#include "runtime/math/vec.h"

namespace tf {

class Transform;

struct ControlPoint {
  Ref<Transform> point;   // the point of the path
  Ref<Transform> handle;  // its tangent handle

  template <class F> static void Fields(F& f) {
    f.Field("point", &ControlPoint::point);
    f.Field("handle", &ControlPoint::handle);
  }
};

class BezierCurve : public Component {
  TF_COMPONENT(BezierCurve)
public:
  template <class F> static void Fields(F& f) {
    f.Field("controlPoints", &BezierCurve::controlPoints);
    f.Field("resolution", &BezierCurve::resolution).Range(1, 1000);
    f.Field("color", &BezierCurve::color);
  }

  std::vector<ControlPoint> controlPoints;  // at least one for a usable path
  int32_t resolution = 20;                  // preview only: samples per segment when a path is drawn
  Color color = Color::White();             // preview only
  float percentage = 0;                     // position within the current segment, 0 ... 1
  int32_t currentPoint = 0;                 // index of the current segment's first point

  /// The rider's position: segment `currentPoint` at `percentage`. Without control points, the
  /// curve object's own position.
  Vec3 CurrentPosition() const;
  int32_t CurrentPoint() const { return currentPoint; }
  /// Stores `index` wrapped into [0, number of points), negative indices too (-1 is the last).
  void SetCurrentPoint(int32_t index);
  float Percentage() const { return percentage; }
  /// Stores `value`; past 1 it rolls over onto the segment that starts one point earlier, below 0
  /// onto the one that starts one point later, as often as needed. A value that is not a finite
  /// number is ignored.
  void SetPercentage(float value);

  /// One cubic segment from `a` to `b` at `t` (clamped to [0, 1]), by repeated linear
  /// interpolation; with `invertHandles` both handles are mirrored through their points.
  static Vec3 Lerp(const ControlPoint& a, const ControlPoint& b, float t, bool invertHandles);

  void OnCreate() override;
};

} // namespace tf
