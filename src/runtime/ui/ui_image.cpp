/*
 * Draws a sprite over the frame's canvas bounds, or fitted and centred inside them when the aspect
 * is preserved.
 */
#include "runtime/ui/ui_image.h"

#include <algorithm>

namespace tf {

TF_REGISTER_COMPONENT(UiImage)

void UiImage::Draw(CanvasDraw& canvas, const UiFrame& frame) const {
  Color c = drawColor();
  if (c.a <= 0) return;
  CanvasRect r = frame.bounds();
  if (preserveAspect && sprite && sprite->width > 0 && sprite->height > 0 && r.w > 0 && r.h > 0) {
    // A 200 x 100 sprite in 300 x 300 bounds gets min(1.5, 3) = 1.5, so it covers 300 x 150 with
    // 75 free above and below.
    float scale = std::min(r.w / float(sprite->width), r.h / float(sprite->height));
    float w = float(sprite->width) * scale, h = float(sprite->height) * scale;
    r = {r.x + (r.w - w) * 0.5f, r.y + (r.h - h) * 0.5f, w, h};
  }
  canvas.DrawSprite(r, sprite, c);
}

} // namespace tf
