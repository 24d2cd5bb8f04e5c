#pragma once
// Flashes a sprite when the health it watches drops: the sprite takes `tint` for `effectDuration`
// seconds, then its colour at creation again. Overlapping flashes each schedule their own restore,
// so the first restore ends all of them.
#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/color.h"

namespace tf {

class HealthHandler;
class Sprite;

class DamageEffect final : public Component {
  TF_COMPONENT(DamageEffect)
public:
  template <class F> static void Fields(F& f) {
    f.Field("tint", &DamageEffect::tint);
    f.Field("effectDuration", &DamageEffect::effectDuration).Range(0, 3600);
    f.Method("Apply", &DamageEffect::Apply);
  }

  Color tint{1, 0, 0, 1};
  /// Flash length, seconds.
  float effectDuration = 0.2f;

  /// The sprite that flashes (on this object), the health watched (this object or the nearest
  /// parent with one) and the sprite's colour at creation.
  Ref<Sprite> sr;
  Ref<HealthHandler> handler;
  Color defaultColor;

  /// Flash once now.
  void Apply();

  void OnCreate() override;
};

} // namespace tf
