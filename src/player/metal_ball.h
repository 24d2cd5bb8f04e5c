#pragma once
// A ball that some tanks carry: it swings between two points every physics step and hurts every
// enemy (or tower rocket) it touches by the owner's bulletDamage, without being used up. The tank
// shows it only at bullet level 0 while shooting.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"

namespace tf {

class Player;

class MetalBall final : public Component {
  TF_COMPONENT(MetalBall)
public:
  template <class F> static void Fields(F& f) {
    f.Field("point0", &MetalBall::point0);
    f.Field("point1", &MetalBall::point1);
    f.Field("speed", &MetalBall::speed).Range(-1000, 1000);
  }

  /// The two ends of the swing.
  Ref<Transform> point0;
  Ref<Transform> point1;
  /// Change of the swing parameter per second.
  float speed = 5;

  /// The tank the ball belongs to (on its own object or the nearest parent).
  Ref<Player> owner;
  /// Swing parameter; may pass 0 or 1 by up to one step before the swing turns.
  float t = 0;
  /// Direction of the swing, +1 or -1.
  float sign = 1;

  void OnCreate() override;
  void FixedUpdate() override;
  void OnOverlapBegin(Collider& other) override;
};

/// Spherical interpolation of two points as vectors from the origin: direction and length are
/// interpolated separately; `t` is clamped to [0, 1].
Vec3 SlerpPoints(Vec3 a, Vec3 b, float t);

} // namespace tf
