#pragma once
// Draws one sprite at its object's transform (position, rotation about z, scale; a negative scale
// mirrors), multiplied by `color`. Sprites come from Assets by name (data files name them).
#include <memory>

#include "runtime/math/color.h"
#include "runtime/render/renderer.h"
#include "runtime/render/sprite_image.h"

namespace tf {

class Sprite final : public Renderer {
  TF_COMPONENT(Sprite)
public:
  template <class F> static void Fields(F& f) {
    Renderer::Fields(f);
    f.Field("sprite", &Sprite::sprite);
    f.Field("color", &Sprite::color);
    f.Field("flipX", &Sprite::flipX);
    f.Field("flipY", &Sprite::flipY);
    f.Field("additive", &Sprite::additive);
  }

  std::shared_ptr<const SpriteImage> sprite;  // shared with Assets; null draws nothing
  Color color = Color::White();          // straight RGBA multiplier; alpha fades
  bool flipX = false, flipY = false;     // mirror about the pivot
  bool additive = false;                 // add light instead of covering (glows, flashes)

  void Draw(const DrawContext& context) override;
};

} // namespace tf
