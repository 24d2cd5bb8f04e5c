#pragma once
// `GemsAnimation`: a shared animation record (assets/records/): when an enemy dies for good, a
// handful of gems pop up around it and fly, each along its own curved path, to `lastPos` near the
// top of the play field, where they vanish. Every call keeps its own gems, so one record serves
// every enemy at once.
//
//   gems->Animate(enemy.transform(), nullptr);
#include <cstdint>
#include <functional>
#include <memory>

#include "runtime/audio/audio_clip.h"
#include "runtime/core/game_object.h"
#include "runtime/core/ref.h"
#include "runtime/core/transform.h"
#include "runtime/math/vec.h"

namespace tf {

class GemsAnimation {
public:
  template <class F> static void Fields(F& f) {
    f.Field("gemTemplate", &GemsAnimation::gemTemplate);
    f.Field("smooth", &GemsAnimation::smooth);
    f.Field("lastPos", &GemsAnimation::lastPos);
    f.Field("lifeTime", &GemsAnimation::lifeTime).Range(0.01, 60);
    f.Field("range", &GemsAnimation::range).Range(0, 100);
    f.Field("count", &GemsAnimation::count).Range(0, 50);  // each gem is an object
    f.Field("clip", &GemsAnimation::clip);
  }

  Ref<GameObject> gemTemplate;           // what each gem is cloned from
  float smooth = 10;                     // sideways bulge of each path, units
  Vec2 lastPos{0, 15};                   // where every gem flies to
  float lifeTime = 1;                    // seconds of the flight
  float range = 0.5f;                    // half-size of the square in which gems appear, units
  int32_t count = 5;                     // gems per call
  std::shared_ptr<const AudioClip> clip; // played once per call

  /// Plays the effect at `obj`'s world position; `onFinish` (may be null) runs once the gems are
  /// gone (0.25 s of popping in plus `lifeTime`).
  void Animate(const Transform& obj, std::function<void()> onFinish) const;
  /// A point on the curved path from a to b: a quadratic Bézier curve whose control point lies
  /// `smooth` units beside the midpoint, to the left of the direction of travel.
  Vec3 Lerp(Vec3 a, Vec3 b, float t) const;
};

} // namespace tf
