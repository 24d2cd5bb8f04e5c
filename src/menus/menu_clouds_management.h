#pragma once
// `MenuCloudsManagement`: drifts its object along the world x axis at `speed` units per second and
// jumps it back by `width` after each `width` travelled, so a strip of clouds twice as wide as the
// screen loops for ever. A negative speed drifts left.
#include <vector>

#include "runtime/core/component.h"
#include "runtime/core/game_object.h"

namespace tf {

class MenuCloudsManagement final : public Component {
  TF_COMPONENT(MenuCloudsManagement)
public:
  template <class F> static void Fields(F& f) {
    f.Field("speed", &MenuCloudsManagement::speed).Range(-5000, 5000);
    f.Field("width", &MenuCloudsManagement::width).Range(1, 100'000);
    f.Field("backgrounds", &MenuCloudsManagement::backgrounds);
  }

  float speed = 1;     // units per second along x; may be negative
  float width = 720;   // units travelled between two jumps back
  std::vector<Ref<GameObject>> backgrounds;  // scene decoration; not used by the component
  float distance = 0;  // travelled since the last jump

  void OnCreate() override { distance = 0; }
  void Update() override;
};

} // namespace tf
