/*
 * Rewrites the picture's scale at each enabling, so a changed setting reaches a reused bullet
 * then.
 */
#include "player/bullet_look.h"

#include "runtime/core/game_object.h"
#include "save/serialization_management.h"

namespace tf {

TF_REGISTER_COMPONENT(BulletLook)

void BulletLook::OnEnable() {
  const float s = SerializationManagement::LargeBullets() ? largeScale : 1.0f;
  transform().SetLocalScale({s, s, 1});
}

} // namespace tf
