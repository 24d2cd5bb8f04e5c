#include "enemies/curve_movement.h"

#include <cmath>

#include "enemies/bezier_curve.h"
#include "runtime/core/time.h"
#include "runtime/core/transform.h"
#include "runtime/math/quat.h"

namespace tf {

TF_REGISTER_COMPONENT(CurveMovement)

void CurveMovement::Advance(float seconds) {
  BezierCurve* path = curve.Get();
  if (!path) return;
  transform().SetPosition(path->CurrentPosition());
  path->SetPercentage(path->Percentage() + speed * seconds);
  const Vec3 dir = (path->CurrentPosition() - transform().position()).Normalized();
  // Standing still (zero speed, or a path folded onto itself) keeps the heading it had.
  if (dir.Length() == 0) return;
  transform().SetRotation(Quat::FromZ(angleOffset) * Quat::FromToRotation({0, 1, 0}, dir));
}

void CurveMovement::Update() { Advance(Time::deltaTime()); }

} // namespace tf
