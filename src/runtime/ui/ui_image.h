#pragma once
// A UI image: a sprite stretched over the object's rectangle, or a plain rectangle of `color` when
// it has no sprite. `preserveAspect` fits the sprite inside the rectangle, centred, keeping its
// shape. (Named UiImage because Image is the renderer's pixel buffer.)
#include <memory>

#include "runtime/render/sprite_image.h"
#include "runtime/ui/graphic.h"

namespace tf {

class UiImage final : public Graphic {
  TF_COMPONENT(UiImage)
public:
  template <class F> static void Fields(F& f) {
    Graphic::Fields(f);
    f.Field("sprite", &UiImage::sprite);
    f.Field("preserveAspect", &UiImage::preserveAspect);
  }

  std::shared_ptr<const SpriteImage> sprite;
  bool preserveAspect = false;

  void Draw(CanvasDraw& canvas, const UiFrame& frame) const override;
};

} // namespace tf
