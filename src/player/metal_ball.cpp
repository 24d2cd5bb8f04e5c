#include "player/metal_ball.h"

namespace tf {

TF_REGISTER_COMPONENT(MetalBall)

void MetalBall::OnCreate() {}
void MetalBall::FixedUpdate() {}
void MetalBall::OnTriggerEnter(Collider&) {}
Vec3 SlerpPoints(Vec3 a, Vec3, float) { return a; }

} // namespace tf
