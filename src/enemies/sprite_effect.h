#pragma once
// `SpriteEffect`: one sprite swap, a renderer and the picture it shows afterwards. The castle swaps
// its art for the ruins when it falls; towers swap theirs for wrecks.
#include <memory>

#include "runtime/core/ref.h"
#include "runtime/render/sprite_image.h"
#include "runtime/render/sprite.h"

namespace tf {

struct SpriteEffect {
  Ref<Sprite> slot;                 // the renderer whose picture changes
  std::shared_ptr<const SpriteImage> newSprite;  // what it shows after the swap

  /// Shows `newSprite` on `slot`; nothing when the renderer is gone.
  void Apply() const {
    if (Sprite* renderer = slot.Get()) renderer->sprite = newSprite;
  }

  template <class F> static void Fields(F& f) {
    f.Field("slot", &SpriteEffect::slot);
    f.Field("newSprite", &SpriteEffect::newSprite);
  }
};

} // namespace tf
