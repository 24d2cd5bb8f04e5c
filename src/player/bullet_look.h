#pragma once
// `BulletLook`: the picture of a bullet, on a child of the bullet so that it can be drawn larger
// than the bullet's collider. With the "large bullets" setting on (SerializationManagement::
// LargeBullets) the picture is scaled by `largeScale` each time the bullet is shown; the collider
// on the bullet itself keeps its size, so the game plays the same.
#include "runtime/core/component.h"

namespace tf {

class BulletLook final : public Component {
  TF_COMPONENT(BulletLook)
public:
  template <class F> static void Fields(F& f) { f.Field("largeScale", &BulletLook::largeScale).Range(1, 4); }

  float largeScale = 1.6f;  // the picture's scale with large bullets on

  void OnEnable() override;
};

} // namespace tf
