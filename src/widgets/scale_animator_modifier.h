#pragma once
// `ScaleAnimatorModifier`: loops its object's scale along keyframed curves (pulsing buttons and
// icons): one endless timeline event samples the curves over each `scaleDuration` loop.
#include "runtime/core/component.h"
#include "runtime/math/curve.h"

namespace tf {

class ScaleAnimatorModifier final : public Component {
  TF_COMPONENT(ScaleAnimatorModifier)
public:
  template <class F> static void Fields(F& f) {
    f.Field("scaleDuration", &ScaleAnimatorModifier::scaleDuration).Range(0.01, 3600);
    f.Field("scaleMultiplier", &ScaleAnimatorModifier::scaleMultiplier);
    f.Field("seperate", &ScaleAnimatorModifier::seperate);
    f.Field("scaleMultiplierY", &ScaleAnimatorModifier::scaleMultiplierY);
  }

  float scaleDuration = 0.5f;      // seconds of one loop
  Curve scaleMultiplier;  // factor over one loop (x only in separate mode), sampled 0..1
  bool seperate = false;           // x and y follow their own curves
  Curve scaleMultiplierY;

  void Start() override;
};

/// `ColorRandomizer`: a random opaque hue for the sprite on the same object each time it is enabled.
class ColorRandomizer final : public Component {
  TF_COMPONENT(ColorRandomizer)
public:
  template <class F> static void Fields(F& f) {
    f.Field("saturation", &ColorRandomizer::saturation).Range(0, 1);
    f.Field("value", &ColorRandomizer::value).Range(0, 1);
  }
  float saturation = 1;
  float value = 0.5f;
  void OnEnable() override;
};

/// `Rotator`: spins its object at `speed` degrees per second about x, y and z (scaled time).
class Rotator final : public Component {
  TF_COMPONENT(Rotator)
public:
  template <class F> static void Fields(F& f) { f.Field("speed", &Rotator::speed).Range(-3600, 3600); }
  Vec3 speed;
  void Update() override;
};

/// Standard HSV to RGB; hue 0..1 around the circle. Opaque.
Color ColorFromHsv(float hue, float saturation, float value);

} // namespace tf
