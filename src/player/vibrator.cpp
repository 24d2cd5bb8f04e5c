/*
 * Moves the object a little each frame and flips `sign` on a timer; a `vibrationSpeed` of 0 or
 * less never reverses it.
 */
#include "player/vibrator.h"

#include "runtime/core/time.h"
#include "runtime/core/transform.h"

namespace tf {

TF_REGISTER_COMPONENT(Vibrator)

void Vibrator::Update() {
  float dt = Time::deltaTime();
  Vec2 step = direction * (vibrationStrengh * sign * dt);
  transform().SetPosition(transform().position() + Vec3(step, 0));
  timer += dt;
  if (vibrationSpeed > 0 && timer >= 1 / vibrationSpeed) {
    timer = 0;
    sign = -sign;
  }
}

} // namespace tf
