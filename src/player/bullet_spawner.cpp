#include "player/bullet_spawner.h"

namespace tf {

TF_REGISTER_COMPONENT(BulletSpawner)

void BulletSpawner::Update() {}

} // namespace tf
