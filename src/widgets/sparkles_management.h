#pragma once
// `SparklesManagement`: keeps a pool of sparkle images twinkling at random places (world x in
// [0, size.x], y in [0, size.y]) and random intervals, each scaled by `effectCurve` over its
// `duration`. The pool is used in turn, cycling.
#include <cstdint>
#include <memory>
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/ref.h"
#include "runtime/math/curve.h"
#include "runtime/math/vec.h"
#include "runtime/ui/ui_rect.h"

namespace tf {

class SparklesManagement final : public Component {
  TF_COMPONENT(SparklesManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("sparkles", &SparklesManagement::sparkles);
    f.Field("minTime", &SparklesManagement::minTime).Range(0.01, 3600);
    f.Field("maxTime", &SparklesManagement::maxTime).Range(0.01, 3600);
    f.Field("duration", &SparklesManagement::duration).Range(0.01, 3600);
    f.Field("effectCurve", &SparklesManagement::effectCurve);
    f.Field("size", &SparklesManagement::size).Range(0, 10000);
  }

  std::vector<Ref<UiRect>> sparkles;
  float minTime = 0.1f, maxTime = 0.5f;  // seconds between sparkles
  float duration = 1;                    // seconds of one sparkle
  Curve effectCurve;            // scale over a sparkle's life (0 ... 1)
  Vec2 size;                             // area, world units (canvas points for UI sparkles: 1080 x 2160)
  int32_t current = 0;                   // next pool entry

  void OnCreate() override;

private:
  void ChainStep();
  void CreateSparkle();
};

} // namespace tf
