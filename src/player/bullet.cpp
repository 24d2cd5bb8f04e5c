#include "player/bullet.h"
#include "player/bullet_level.h"

namespace tf {

TF_REGISTER_COMPONENT(Bullet)

void Bullet::Die(float) {}
void Bullet::Die() {}
void Bullet::DestroyParticle() {}
void Bullet::OnCreate() {}
void Bullet::FixedUpdate() {}
void Bullet::OnTriggerEnter(Collider&) {}
void Bullet::HandleMovement() {}
void Bullet::MoveTo(Vec2) {}

std::vector<Bullet*> BulletLevel::Init(Vec2, Quat, bool, bool) const { return {}; }
float BulletLevel::Spread(int32_t) const { return 0; }

} // namespace tf
