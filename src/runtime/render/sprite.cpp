/*
 * Turns the component's fields into one draw call, placing the image through its object's
 * transform.
 */
#include "runtime/render/sprite.h"

#include "runtime/core/game_object.h"
#include "runtime/render/render_system.h"

namespace tf {
TF_REGISTER_COMPONENT(Sprite)

void Sprite::Draw(const DrawContext& context) {
  if (!sprite) return;
  Affine2 toWorld = LocalToWorld2D(transform()) * SpriteToLocal(*sprite, flipX, flipY);
  context.DrawSprite(*sprite, toWorld, color, additive ? BlendMode::Additive : BlendMode::Normal);
  // A null sprite has already returned, so it is not counted.
  if (context.stats) ++context.stats->sprites;
}

} // namespace tf
