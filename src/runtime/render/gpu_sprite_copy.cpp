#include "runtime/render/gpu_sprite_copy.h"

#include <algorithm>

#include "runtime/render/gpu/gpu_frame.h"
#include "runtime/render/sprite_image.h"

namespace tf {

namespace {

// A picture too large for the atlas drawn larger than it is on both axes: the GPU magnifies its own
// pixels, bilinearly, as the software path's copy would be resampled, so no copy at the drawn size
// is made or uploaded (a ground drawn at three times its size would hold 15 MB twice). Only where
// textures are premultiplied, as the copies are: a straight texture would blend its edges otherwise.
bool MagnifiedByTheGpu(const GpuFrame& gpu, const SpriteImage& sprite, float scaleX, float scaleY) {
  return gpu.premultiplied() && ScaleStep(scaleX) > 0 && ScaleStep(scaleY) > 0 &&
         std::max(sprite.width, sprite.height) > TextureAtlas::largestInAtlas();
}

} // namespace

ScaledView GpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, float scaleX, float scaleY) {
  uint32_t mark = 0;
  if (MagnifiedByTheGpu(gpu, sprite, scaleX, scaleY)) scaleX = 1, scaleY = 1, mark = kMagnifiedByTheGpu;
  ScaledView found;
  if (!KnownScaledSprite(sprite, scaleX, scaleY, found) || !(found.view.pixels || gpu.HasTexture(sprite.scaled.id, found.copy | mark)))
    found = ScaledSprite(sprite, scaleX, scaleY);  // its pixels, painted again if need be
  found.copy |= mark;
  return found;
}

void DrawGpuSpriteCopy(GpuFrame& gpu, const SpriteImage& sprite, const ScaledView& copy, const Affine2& toFrame, Color tint,
                       BlendMode mode) {
  const GpuSampling sampling = (copy.copy & kMagnifiedByTheGpu) ? GpuSampling::Linear : GpuSampling::Nearest;
  gpu.DrawImage(copy.view, sprite.scaled.id, copy.copy, toFrame, tint, mode, sampling);
  // `repaint` is set only while the pixels are there and can be painted again.
  if (sprite.repaint && copy.view.pixels && sprite.scaled.entries.size() == 1 && gpu.HasOwnTexture(sprite.scaled.id, copy.copy))
    sprite.DropPixels();
}

} // namespace tf
