#pragma once
// Jiggles its object back and forth along `direction`: it moves at `vibrationStrengh` units/s and
// reverses `vibrationSpeed` times a second, so it shakes between its start position and
// vibrationStrengh / vibrationSpeed units along the axis.
#include "runtime/core/component.h"
#include "runtime/math/vec.h"

namespace tf {

class Vibrator final : public Component {
  TF_COMPONENT(Vibrator)
public:
  template <class F> static void Fields(F& f) {
    f.Field("vibrationStrengh", &Vibrator::vibrationStrengh).Range(0, 100);
    f.Field("vibrationSpeed", &Vibrator::vibrationSpeed).Range(0, 1000);
    f.Field("direction", &Vibrator::direction);
  }

  /// Speed of the motion, units/s.
  float vibrationStrengh = 0.1f;
  /// Reversals per second.
  float vibrationSpeed = 10;
  Vec2 direction{1, 0};
  /// Seconds since the last reversal.
  float timer = 0;
  float sign = 1;

  void Update() override;
};

} // namespace tf
