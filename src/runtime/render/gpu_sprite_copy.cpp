#include "runtime/render/gpu_sprite_copy.h"

#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/sprite_image.h"

namespace tf {

ScaledView GpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, float scaleX, float scaleY) {
  ScaledView known;
  if (KnownScaledSprite(sprite, scaleX, scaleY, known) && (known.view.pixels || gpu.HasTexture(sprite.scaled.id, known.copy)))
    return known;  // its pixels, or its texture without them
  return ScaledSprite(sprite, scaleX, scaleY);
}

void DrawGpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, const ScaledView& copy, const Affine2& toFrame, Color tint,
                       BlendMode mode) {
  gpu.DrawImage(copy.view, sprite.scaled.id, copy.copy, toFrame, tint, mode);
  // `repaint` is set only while the pixels are there and can be painted again.
  if (sprite.repaint && copy.view.pixels && sprite.scaled.entries.size() == 1 && gpu.HasOwnTexture(sprite.scaled.id, copy.copy))
    sprite.DropPixels();
}

} // namespace tf
