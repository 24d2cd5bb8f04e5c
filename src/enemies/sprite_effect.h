#pragma once
// `SpriteEffect`: one sprite swap, as a wreck or a fallen castle shows it: `newSprite` on `slot`.
// A plain record held by value in the fields of towers and castles and set in the data files.
#include <memory>

#include "runtime/core/ref.h"
#include "runtime/render/sprite.h"
#include "runtime/render/sprite_renderer.h"

namespace tf {

struct SpriteEffect {
  Ref<SpriteRenderer> slot;                 // the renderer that changes; a gone slot is skipped
  std::shared_ptr<const Sprite> newSprite;  // what it shows afterwards

  template <class F> static void Fields(F& f) {
    f.Field("slot", &SpriteEffect::slot);
    f.Field("newSprite", &SpriteEffect::newSprite);
  }

  void Apply() const {
    if (SpriteRenderer* r = slot.Get()) r->sprite = newSprite;
  }
};

} // namespace tf
